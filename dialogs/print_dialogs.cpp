/*
 * Runs three modal dialogs: one chooses the printer, one chooses what to print and one shows the
 * program's name and picture. The first two put the Session in a file-level pointer for the length
 * of the run, because their procedures receive none, and on OK they write straight into it instead
 * of into a record copy. Printer Setup lists the names in the "devices" section of the profile,
 * and looks up driver and port only once a name is needed. About needs no Session in its procedure
 * and paints its bitmap by hand.
 */
#include "dialogs/print_dialogs.h"

#include "dialogs/help.h"
#include "kit/util/util_api.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/messages.h"
#include "platform/msgbox.h"
#include "platform/paint.h"
#include "platform/print.h"
#include "platform/profile.h"
#include "platform/window.h"

#include <cstring>
#include <vector>

namespace {

using plat::ControlKind;
constexpr uint32_t kGroup = plat::ds::group | plat::ds::tabStop;
constexpr unsigned kHelpButton = 5;

// Printer Setup.
constexpr unsigned kPrinterList = 72, kSetupButton = 70;
// Shared by the names of all printers, each with its own terminator.
constexpr int kDeviceNamesBytes = 2048;

const plat::ControlTemplate kSetupControls[] = {
    {ControlKind::Static, plat::kNoId, "&Printer:", 6, 6, 60, 8},
    {ControlKind::ListBox, kPrinterList, "", 6, 16, 160, 64, plat::ds::tabStop | plat::ws::vScroll},
    {ControlKind::PushButton, plat::id::ok, "OK", 174, 6, 50, 14, plat::ds::defaultButton | kGroup},
    {ControlKind::PushButton, plat::id::cancel, "Cancel", 174, 24, 50, 14, plat::ds::tabStop},
    {ControlKind::PushButton, kSetupButton, "&Setup...", 174, 42, 50, 14, plat::ds::tabStop},
    {ControlKind::PushButton, kHelpButton, "&Help", 174, 60, 50, 14, plat::ds::tabStop},
};
const plat::DialogTemplate kSetupTemplate{"Printer Setup...", 0, 0, 230, 86, kSetupControls};

// Sized from the Session's own fields, so KeepChosenPrinter can copy each array whole.
struct Device {
    char driver[sizeof Session{}.printerDriver];
    char port[sizeof Session{}.printerPort];
};

// The "devices" value of name split into the driver (".DRV" appended) and the port.
Device DeviceOf(const char* name) {
    // Room for both parts, the comma between them and the terminator.
    char value[sizeof Device{}.driver + sizeof Device{}.port + 2] = {};
    plat::getProfileString("devices", name, "", value, sizeof value);
    // Zeroed, so that both strings are ended even where the scan fills nothing in.
    Device d{};
    constexpr size_t kSuffix = sizeof ".DRV" - 1;
    // The driver may fill its array only up to four characters short of the end, which keeps room
    // for the ".DRV" appended below. A value of "PSCRIPT,LPT1:" gives the driver "PSCRIPT.DRV" and
    // the port "LPT1:".
    const ScanTarget fields[] = {ScanText(d.driver, sizeof d.driver - kSuffix), ScanInto(d.port)};
    ScanFields(value, "%s,%s", std::span<const ScanTarget>(fields));
    std::strcat(d.driver, ".DRV");
    return d;
}

// The list's chosen printer; false when none is chosen.
bool SelectedName(plat::Hwnd dialog, char* name, size_t size) {
    const auto index = plat::sendDlgItemMessage(dialog, kPrinterList, plat::lb::getCurSel, 0, 0);
    if (index < 0) return false;
    const auto length = plat::sendDlgItemMessage(dialog, kPrinterList, plat::lb::getTextLen, plat::WParam(index), 0);
    // The text message takes no buffer size, so the length has to be checked before it is sent.
    // The length leaves out the terminator, hence a name exactly as long as the buffer is refused
    // too.
    if (length < 0 || size_t(length) >= size) return false;
    plat::sendDlgItemMessage(dialog, kPrinterList, plat::lb::getText, plat::WParam(index), plat::LParam(name));
    return true;
}

// The Session whose printer is being chosen; null outside PrinterSetupDialog.
Session* g_setup = nullptr;

// Fills the list and selects the Session's present printer; false when the profile names no
// printer.
bool FillPrinters(plat::Hwnd dialog) {
    std::vector<char> names(kDeviceNamesBytes, '\0');
    // With a null key the call answers all the key names of the section, one after another, each
    // ended by a zero, with an empty name after the last.
    plat::getProfileString("devices", nullptr, "", names.data(), int(names.size()));
    if (names[0] == '\0') return false;
    // Steps over each name and its terminator, and stops at the empty name.
    for (const char* n = names.data(); *n; n += std::strlen(n) + 1)
        plat::sendDlgItemMessage(dialog, kPrinterList, plat::lb::addString, 0, plat::LParam(n));
    // A start of -1 searches the list from its first entry.
    const auto at = plat::sendDlgItemMessage(dialog, kPrinterList, plat::lb::findStringExact, plat::WParam(-1),
                                             plat::LParam(g_setup->printerName));
    // A printer that is no longer listed gives a negative index, and the first entry is chosen
    // instead.
    plat::sendDlgItemMessage(dialog, kPrinterList, plat::lb::setCurSel, plat::WParam(at < 0 ? 0 : at), 0);
    return true;
}

// Name, driver and port are replaced together, so they describe the same printer. With nothing
// selected the Session keeps its old printer, though the dialog still answers 1.
void KeepChosenPrinter(plat::Hwnd dialog) {
    char name[sizeof g_setup->printerName];
    if (!SelectedName(dialog, name, sizeof name)) return;
    const Device d = DeviceOf(name);
    std::memcpy(g_setup->printerName, name, sizeof name);
    std::memcpy(g_setup->printerDriver, d.driver, sizeof d.driver);
    std::memcpy(g_setup->printerPort, d.port, sizeof d.port);
}

// The printer's own settings; the Session keeps its printer.
void RunDriverSetup(plat::Hwnd dialog) {
    char name[sizeof g_setup->printerName];
    if (!SelectedName(dialog, name, sizeof name)) return;
    // Looked up from the list's selection, not from the Session, so the settings of a printer can
    // be opened before it is accepted with OK.
    const Device d = DeviceOf(name);
    const plat::HInstance driver = plat::loadLibrary(d.driver);
    // By the convention of 16-bit Windows, a value below 32 is an error code and not a library, so
    // there is nothing to free.
    if (uint16_t(driver) < 32) return;
    // A driver without this entry point is simply released again.
    if (plat::DeviceModeProc deviceMode = plat::getProcAddress(driver, "DeviceMode"))
        deviceMode(dialog, driver, name, d.port);
    plat::freeLibrary(driver);
}

plat::LResult SETPRINTDLG(plat::Hwnd dialog, uint16_t message, plat::WParam wParam, plat::LParam lParam) {
    if (message == plat::wm::initDialog) {
        // Without printers there is nothing to choose, so the dialog beeps and ends with 0, as
        // after Cancel.
        if (!FillPrinters(dialog)) {
            plat::messageBeep(0);
            plat::endDialog(dialog, 0);
        }
        return 1;
    }
    if (message != plat::wm::command) return 0;
    const uint16_t notification = plat::hiWord(uint32_t(lParam));
    switch (wParam) {
    case kPrinterList:
        // Of the list's notifications only a double click matters, and it goes on into the OK
        // case; a mere change of selection is left alone.
        if (notification != plat::lbn::dblClk) return 0;
        [[fallthrough]];
    case plat::id::ok:
        KeepChosenPrinter(dialog);
        plat::endDialog(dialog, 1);
        return 1;
    case plat::id::cancel: plat::endDialog(dialog, 0); return 1;
    case kSetupButton: RunDriverSetup(dialog); return 1;
    case kHelpButton: ShowHelp(dialog, 1502); return 1;
    default: return 0;
    }
}

// Print.
constexpr unsigned kCurrentScreen = 64, kSelectedText = 65, kEntireBuffer = 66;

const plat::ControlTemplate kPrintControls[] = {
    {ControlKind::RadioButton, kCurrentScreen, "&Current Screen", 10, 8, 90, 10, kGroup},
    {ControlKind::RadioButton, kSelectedText, "&Selected Text", 10, 22, 90, 10},
    {ControlKind::RadioButton, kEntireBuffer, "&Entire Buffer", 10, 36, 90, 10},
    {ControlKind::PushButton, plat::id::ok, "OK", 110, 6, 50, 14, plat::ds::defaultButton | kGroup},
    {ControlKind::PushButton, plat::id::cancel, "Cancel", 110, 24, 50, 14, plat::ds::tabStop},
    {ControlKind::PushButton, kHelpButton, "&Help", 110, 42, 50, 14, plat::ds::tabStop},
};
const plat::DialogTemplate kPrintTemplate{"Print...", 0, 0, 166, 62, kPrintControls};

// The Session that receives the range; null outside PrintRangeDialog.
Session* g_print = nullptr;

plat::LResult PRINTDLG(plat::Hwnd dialog, uint16_t message, plat::WParam wParam, plat::LParam) {
    if (message == plat::wm::initDialog) {
        const bool selection = g_print->hasSelection != 0;
        // The three ids must stay consecutive, as the buttons are treated as one range from first
        // to last. Selected text is the first choice when there is some.
        plat::checkRadioButton(dialog, kCurrentScreen, kEntireBuffer, selection ? kSelectedText : kCurrentScreen);
        plat::enableWindow(plat::getDlgItem(dialog, kSelectedText), selection);
        return 1;
    }
    if (message != plat::wm::command) return 0;
    switch (wParam) {
    case plat::id::ok:
        // The radio helper answers the position from 0 within the range, and printRange counts
        // from 1: Selected Text, id 65, is at position 1 and is stored as 2.
        g_print->printRange = int16_t(1 + GETRADIOBUTTON(dialog, kCurrentScreen, kEntireBuffer));
        plat::endDialog(dialog, 1);
        return 1;
    case plat::id::cancel: plat::endDialog(dialog, 0); return 1;
    case kHelpButton: ShowHelp(dialog, 1501); return 1;
    default: return 0;
    }
}

// About: the program's picture above its name and version.
constexpr unsigned kPictureControl = 44, kAboutPicture = 1300;

const plat::ControlTemplate kAboutControls[] = {
    {ControlKind::Static, kPictureControl, "", 70, 6, 80, 44, plat::ds::ownerPainted},
    {ControlKind::Static, plat::kNoId, "Ostrapine", 10, 54, 200, 10, plat::ds::centered},
    {ControlKind::Static, plat::kNoId, "Serial communications for the Linux desktop", 10, 66, 200, 10,
     plat::ds::centered},
    {ControlKind::Static, plat::kNoId, "Version 0.1", 10, 78, 200, 10, plat::ds::centered},
    {ControlKind::PushButton, plat::id::ok, "OK", 85, 94, 50, 14, plat::ds::defaultButton | kGroup},
};
const plat::DialogTemplate kAboutTemplate{"About...", 0, 0, 220, 116, kAboutControls};

// The picture centred in its control.
void PaintAboutPicture(plat::Hwnd dialog) {
    const plat::Hwnd control = plat::getDlgItem(dialog, kPictureControl);
    const plat::HGdi picture = plat::loadBitmap(plat::kProgramInstance, kAboutPicture);
    // Without the bitmap the area stays empty and the dialog works as usual.
    if (picture == plat::HGdi::None) return;
    const plat::Size size = plat::getBitmapSize(picture);
    const plat::Rect area = plat::getClientRect(control);
    const plat::HDc dc = plat::getDc(control);
    // A bitmap can be copied only from a device context it is selected into, so a second one is
    // made to match the control's.
    const plat::HDc source = plat::createCompatibleDc(dc);
    const plat::HGdi old = plat::selectObject(source, picture);
    // Half of the spare room goes on each side: a picture 60 wide in an area of 100 starts at 20.
    // A larger picture gets a negative start and loses its edges evenly.
    plat::bitBlt(dc, (area.width() - size.cx) / 2, (area.height() - size.cy) / 2, size.cx, size.cy, source, 0, 0,
                 plat::RasterOp::SrcCopy);
    // The old bitmap goes back first, because GDI does not delete one that is still selected; then
    // the contexts and the picture are given up.
    plat::selectObject(source, old);
    plat::deleteDc(source);
    plat::releaseDc(control, dc);
    plat::deleteObject(picture);
}

// OK and Cancel end it alike, since there is nothing to accept or refuse.
plat::LResult ABOUTDLG(plat::Hwnd dialog, uint16_t message, plat::WParam wParam, plat::LParam) {
    if (message == plat::wm::initDialog) return 1;
    if (message == plat::wm::paint) {
        PaintAboutPicture(dialog);
        return 0;
    }
    if (message == plat::wm::command && (wParam == plat::id::ok || wParam == plat::id::cancel)) {
        plat::endDialog(dialog, 1);
        return 1;
    }
    return 0;
}

} // namespace

// Anything but 1 from the platform, such as a dialog that could not be opened, counts as Cancel.
int16_t PrinterSetupDialog(Session* s) {
    g_setup = s;
    const int result = plat::dialogBoxIndirect(kSetupTemplate, s->mainWindow, SETPRINTDLG);
    g_setup = nullptr;
    return result == 1 ? 1 : 0;
}

int16_t PrintRangeDialog(Session* s) {
    g_print = s;
    const int result = plat::dialogBoxIndirect(kPrintTemplate, s->mainWindow, PRINTDLG);
    g_print = nullptr;
    return result == 1 ? 1 : 0;
}

// The dialog's result is ignored, so the answer is 1 in each case.
int16_t AboutDialog(Session* s) {
    plat::dialogBoxIndirect(kAboutTemplate, s->mainWindow, ABOUTDLG);
    return 1;
}
