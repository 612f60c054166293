/*
 * Runs the modem settings dialog on a copy of the session's settings. ModemDialog keeps that copy
 * in an OpenModem on its own stack and points g_open at it; the dialog procedure MODEMDLG finds it
 * there and passes each message to a handler. Choosing a modem or a volume changes the copy at
 * once and redraws the default command, while the typed fields and the dialing mode are read on
 * OK. The session is written after the last check has passed, so a refused field leaves it as it
 * was.
 */
#include "modem/modem_dialog.h"

#include "dialogs/field_error.h"
#include "dialogs/help.h"
#include "kit/util/util_api.h"
#include "modem/modem_commands.h"
#include "modem/modem_database.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/messages.h"
#include "platform/msgbox.h"
#include "platform/window.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The ids within each radio group must stay consecutive, because onInit adds the stored value to
// the first one: volume 2 checks 139 + 2 = 141, the medium button.
constexpr unsigned kModemList = 107, kPulse = 137, kTone = 138, kVolumeOff = 139, kVolumeHigh = 142;
constexpr unsigned kUserInitEdit = 143, kPrefixEdit = 136, kDelayEdit = 228, kDefaultInit = 303, kHelpButton = 5;
// The longest text the init and prefix edits accept. The dial command also takes at most 25
// characters of the prefix, so raising this limit alone would let a prefix be stored that is cut
// when dialing.
constexpr int kTypedLimit = 25;
constexpr int kLongestDelay = 9;
constexpr uint16_t kBadDelay = 5040, kBadNumber = 5012, kBadInitString = 5032;
constexpr char kNotice[] = "NOTICE: It is NOT normally necessary to modify this init string. For best results "
                           "select your modem from the above selections. If your modem supports hardware V.42bis "
                           "select your modem with the V.42 after the modem name";

using plat::ControlKind;
constexpr uint32_t kTab = plat::ds::tabStop, kGroup = plat::ds::group | plat::ds::tabStop;

const plat::ControlTemplate kControls[] = {
    {ControlKind::Static, plat::kNoId, "&Modem:", 6, 8, 60, 8},
    {ControlKind::ComboBox, kModemList, "", 70, 6, 150, 90, kGroup | plat::ds::sorted},
    {ControlKind::GroupBox, plat::kNoId, "Dialing", 6, 24, 64, 42},
    {ControlKind::RadioButton, kPulse, "&Pulse", 12, 36, 52, 10, kGroup},
    {ControlKind::RadioButton, kTone, "&Tone", 12, 50, 52, 10},
    {ControlKind::GroupBox, plat::kNoId, "Modem Volume", 76, 24, 144, 42},
    {ControlKind::RadioButton, kVolumeOff, "&Off", 82, 36, 60, 10, kGroup},
    {ControlKind::RadioButton, 140, "&Low", 82, 50, 60, 10},
    {ControlKind::RadioButton, 141, "M&edium", 150, 36, 60, 10},
    {ControlKind::RadioButton, kVolumeHigh, "&High", 150, 50, 60, 10},
    {ControlKind::Static, plat::kNoId, "&User Init String:", 6, 76, 64, 8},
    {ControlKind::Edit, kUserInitEdit, "", 70, 74, 150, 12, kGroup},
    {ControlKind::Static, plat::kNoId, "&Dialing Prefix:", 6, 92, 64, 8},
    {ControlKind::Edit, kPrefixEdit, "", 70, 90, 100, 12, kGroup},
    {ControlKind::Static, plat::kNoId, "Xmit Delay", 176, 92, 36, 8},
    {ControlKind::Edit, kDelayEdit, "", 208, 90, 12, 12, kGroup},
    {ControlKind::Static, plat::kNoId, "Default Init String:", 6, 108, 64, 8},
    {ControlKind::Static, kDefaultInit, "", 70, 108, 150, 8},
    {ControlKind::PushButton, plat::id::ok, "OK", 46, 124, 50, 14, kGroup | plat::ds::defaultButton},
    {ControlKind::PushButton, plat::id::cancel, "Cancel", 106, 124, 50, 14, kTab},
    {ControlKind::PushButton, kHelpButton, "&Help", 166, 124, 50, 14, kTab},
};
const plat::DialogTemplate kTemplate{"Modem...", 0, 0, 226, 144, kControls};

struct OpenModem {
    Session* s;
    ModemSettings work;
    bool filling = true; // the dialog fills its fields: no typing yet
    bool noticeDue = false; // the user init string was empty at opening and nothing was typed
};
// Set while ModemDialog runs. MODEMDLG dereferences it without a test, so that procedure cannot
// serve a dialog opened any other way.
OpenModem* g_open = nullptr;

template <size_t N>
void setText(char (&field)[N], const char* text) {
    // Clearing the whole field first leaves no remains of a longer earlier value behind the
    // terminator.
    std::memset(field, 0, N);
    std::snprintf(field, N, "%s", text);
}

// The default command, as the modem would get it without a user string; "&" doubled for the static.
void showDefaultInit(plat::Hwnd dialog, const OpenModem& m) {
    char command[kModemCommandSize];
    BuildInitCommand(m.s, command, &m.work, false);
    std::string shown;
    for (const char* c = command; *c && *c != '\r'; ++c) {
        // A static control takes a single "&" as the mark of an access key, so "AT&F" has to be
        // passed as "AT&&F" to appear as written.
        if (*c == '&') shown += '&';
        shown += *c;
    }
    plat::setDlgItemText(dialog, kDefaultInit, shown.c_str());
}

void fillModems(plat::Hwnd dialog, const OpenModem& m) {
    const std::vector<ModemEntry>& modems = ModemDatabase();
    for (size_t i = 0; i < modems.size(); ++i) {
        const plat::LResult at =
            plat::sendDlgItemMessage(dialog, kModemList, plat::cb::addString, 0, plat::LParam(modems[i].name));
        // The combo box sorts its names, so a position in it is not a database index. Each item
        // carries its index as item data, which onModemChosen reads back.
        if (at >= 0)
            plat::sendDlgItemMessage(dialog, kModemList, plat::cb::setItemData, plat::WParam(at), plat::LParam(i));
    }
    // The start position of -1 makes the search begin at the first item. When the stored name is
    // not found, nothing is selected and the default init string stays blank until a modem or a
    // volume is chosen.
    const plat::LResult chosen = plat::sendDlgItemMessage(dialog, kModemList, plat::cb::selectString, plat::WParam(-1),
                                                          plat::LParam(m.work.modemName));
    if (chosen >= 0) showDefaultInit(dialog, m);
}

void onInit(plat::Hwnd dialog, OpenModem& m) {
    plat::setDlgItemInt(dialog, kDelayEdit, m.s->modemXmitDelay, false);
    plat::sendDlgItemMessage(dialog, kUserInitEdit, plat::em::limitText, kTypedLimit, 0);
    plat::sendDlgItemMessage(dialog, kPrefixEdit, plat::em::limitText, kTypedLimit, 0);
    // Taken from the stored string, before any typing: the notice is due only for a user who had
    // no init string of their own.
    m.noticeDue = m.work.userInit[0] == '\0';
    plat::setDlgItemText(dialog, kUserInitEdit, m.work.userInit);
    plat::setDlgItemText(dialog, kPrefixEdit, m.work.dialPrefix);
    // Any nonzero toneDialing counts as tone and checks 137 + 1 = kTone.
    plat::checkRadioButton(dialog, kPulse, kTone, kPulse + unsigned(m.work.toneDialing != 0));
    plat::checkRadioButton(dialog, kVolumeOff, kVolumeHigh, kVolumeOff + unsigned(m.work.speakerVolume & 3));
    fillModems(dialog, m);
    // A user string replaces the default one in the init command, so the default is greyed while a
    // user string exists.
    plat::enableWindow(plat::getDlgItem(dialog, kDefaultInit), m.work.userInit[0] == '\0');
    // This has to come last: setting the edit's text above also brings change notifications, and
    // onUserInitTyped would answer them with the notice or a changed default field.
    m.filling = false;
}

void onModemChosen(plat::Hwnd dialog, OpenModem& m) {
    const plat::LResult at = plat::sendDlgItemMessage(dialog, kModemList, plat::cb::getCurSel, 0, 0);
    // A negative position means that nothing is selected; the copy then keeps its modem.
    if (at < 0) return;
    const size_t index =
        size_t(plat::sendDlgItemMessage(dialog, kModemList, plat::cb::getItemData, plat::WParam(at), 0));
    if (index >= ModemDatabase().size()) return;
    const ModemEntry& modem = ModemDatabase()[index];
    // The name and both commands are copied, not the index: the reset and init commands are later
    // built from the settings alone, without a look at the database.
    setText(m.work.modemName, modem.name);
    setText(m.work.defaultInit, modem.init);
    setText(m.work.resetCommand, modem.reset);
    showDefaultInit(dialog, m);
}

void onVolume(plat::Hwnd dialog, OpenModem& m) {
    // The copy must hold the new volume before the redraw, since the speaker part of the shown
    // command is built from it.
    m.work.speakerVolume = GETRADIOBUTTON(dialog, kVolumeOff, kVolumeHigh);
    showDefaultInit(dialog, m);
}

// The first keystroke into an empty user string brings the notice and is discarded.
void onUserInitTyped(plat::Hwnd dialog, OpenModem& m) {
    if (m.filling) return;
    char text[kTypedLimit + 2] = {};
    plat::getDlgItemText(dialog, kUserInitEdit, text, sizeof text);
    const plat::Hwnd defaultInit = plat::getDlgItem(dialog, kDefaultInit);
    if (text[0] == '\0') {
        // With the user string deleted again, the default is what would be sent, so it is no
        // longer greyed.
        plat::enableWindow(defaultInit, true);
    } else if (m.noticeDue) {
        // Cleared before the box opens, so the notice comes at most once per dialog and a change
        // arriving meanwhile cannot bring a second one.
        m.noticeDue = false;
        plat::messageBox(dialog, kNotice, "Notice", plat::mb::ok | plat::mb::iconStop);
        // Emptying the edit sends another change notification, which takes the empty branch above
        // and leaves the default enabled.
        plat::setDlgItemText(dialog, kUserInitEdit, "");
    } else {
        plat::enableWindow(defaultInit, false);
    }
}

// Checks everything first and stores afterwards, so a refusal changes neither the copy nor the
// session. False keeps the dialog open, with the error reported for the field at fault.
bool onOk(plat::Hwnd dialog, OpenModem& m) {
    char userInit[kTypedLimit + 1] = {}, prefix[kTypedLimit + 1] = {};
    plat::getDlgItemText(dialog, kUserInitEdit, userInit, sizeof userInit);
    plat::getDlgItemText(dialog, kPrefixEdit, prefix, sizeof prefix);
    // Both are stored between tildes in the configuration file.
    if (std::strchr(userInit, '~')) {
        FieldError(m.s, dialog, kUserInitEdit, kBadInitString);
        return false;
    }
    if (std::strchr(prefix, '~')) {
        FieldError(m.s, dialog, kPrefixEdit, kBadNumber);
        return false;
    }
    bool number = false;
    const int delay = plat::getDlgItemInt(dialog, kDelayEdit, &number, false);
    // The delay must read as a number of at most 9: "10" is refused, and so is text that is no
    // number.
    if (!number || delay > kLongestDelay) {
        FieldError(m.s, dialog, kDelayEdit, kBadDelay);
        return false;
    }
    setText(m.work.userInit, userInit);
    setText(m.work.dialPrefix, prefix);
    m.work.toneDialing = GETRADIOBUTTON(dialog, kPulse, kTone);
    m.work.speakerVolume = GETRADIOBUTTON(dialog, kVolumeOff, kVolumeHigh);
    m.s->modemXmitDelay = int16_t(delay);
    m.s->modemReserved = 0;
    // The copy goes back whole, so settings that this dialog does not edit return with the values
    // they had at opening.
    m.s->modemSettings = m.work;
    return true;
}

// Answers 1 for a message dealt with here and 0 for the rest. The dialog ends with 1 only when
// onOk has stored the choices.
plat::LResult MODEMDLG(plat::Hwnd dialog, uint16_t message, plat::WParam wParam, plat::LParam lParam) {
    OpenModem& m = *g_open;
    if (message == plat::wm::initDialog) {
        onInit(dialog, m);
        return 1;
    }
    if (message != plat::wm::command) return 0;
    const uint16_t notification = plat::hiWord(uint32_t(lParam));
    switch (wParam) {
    case plat::id::ok:
        if (onOk(dialog, m)) plat::endDialog(dialog, 1);
        return 1;
    case plat::id::cancel: plat::endDialog(dialog, 0); return 1;
    case kModemList:
        if (notification == plat::cbn::selChange) onModemChosen(dialog, m);
        return 1;
    case kUserInitEdit:
        if (notification == plat::en::change) onUserInitTyped(dialog, m);
        return 1;
    case kHelpButton: ShowHelp(dialog, 1561); return 1;
    default:
        // The four volume buttons, 139 to 142, share this branch because each changes the shown
        // command. Pulse and tone do not affect it and are left for onOk to read.
        if (wParam >= kVolumeOff && wParam <= kVolumeHigh) {
            onVolume(dialog, m);
            return 1;
        }
        return 0;
    }
}

} // namespace

int16_t ModemDialog(Session* s) {
    OpenModem open{s, s->modemSettings};
    // The former pointer is put back after the dialog, so g_open never keeps the address of this
    // function's finished local.
    OpenModem* outer = g_open;
    g_open = &open;
    const int result = plat::dialogBoxIndirect(kTemplate, s->mainWindow, MODEMDLG);
    g_open = outer;
    // Whatever is not the 1 of a successful OK counts as Cancel.
    return result == 1 ? 1 : 0;
}
