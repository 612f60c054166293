/*
 * PortDialog runs a modal dialog, built from the control table below, on a copy of the Session's
 * port settings. The init message shows the copy in the controls, OK reads the controls back into
 * it, and only a result of 1 moves it into the Session. The carrier watch does not wait for that:
 * it is set while OK is handled, through a file-level Session pointer that is valid just while the
 * dialog runs. Nothing here touches the port itself, so new settings take effect only once they
 * are applied separately.
 */
#include "comm/port_dialog.h"

#include "comm/port_lines.h"
#include "comm/speed_table.h"
#include "dialogs/help.h"
#include "dialogs/record_copy.h"
#include "kit/util/util_api.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/messages.h"
#include "platform/msgbox.h"
#include "platform/resources.h"
#include "platform/window.h"

namespace {

constexpr unsigned kPortCombo = 275, kSpeedCombo = 276;
// Within each radio group a setting is the button's offset from the group's first id, so the ids
// must stay in the order of the codes. FlowControl 2, for instance, is button 98 + 2 = 100,
// "Hardware".
constexpr unsigned kFlowNone = 98, kFlowXonXoff = 101;
constexpr unsigned kParityNone = 102, kParitySpace = 106;
constexpr unsigned kData6 = 95, kData8 = 97;
constexpr unsigned kStop1 = 290, kStop2 = 291, kStop15 = 292;
constexpr unsigned kCarrierDetect = 145, kLockBaud = 191, kParityCheck = 221;
constexpr unsigned kHelpButton = 5;
// Port texts have the ids 6000 to 6019, ending just below the first speed text.
constexpr unsigned kFirstPortText = 6000, kFirstSpeedText = 6020, kLastSpeedText = 6031;

using plat::ControlKind;
// Marks the first control of a group. The radio buttons after it without this style belong to the
// same group, so the arrow keys move among them.
constexpr uint32_t kGroup = plat::ds::group | plat::ds::tabStop;

// The order of the entries matters: it is the tab order, a label's & key leads to the control
// after it, and a radio button belongs to the last group opened above it.
const plat::ControlTemplate kControls[] = {
    {ControlKind::Static, plat::kNoId, "&Port:", 6, 8, 30, 8},
    {ControlKind::ComboBox, kPortCombo, "", 40, 6, 60, 60, plat::ds::tabStop},
    {ControlKind::Static, plat::kNoId, "&Baud Rate:", 110, 8, 40, 8},
    {ControlKind::ComboBox, kSpeedCombo, "", 152, 6, 60, 80, plat::ds::tabStop},
    {ControlKind::GroupBox, plat::kNoId, "Flow Control", 6, 24, 70, 48},
    {ControlKind::RadioButton, kFlowNone, "None", 12, 36, 56, 10, kGroup},
    {ControlKind::RadioButton, 100, "Hardware", 12, 47, 56, 10},
    {ControlKind::RadioButton, kFlowXonXoff, "Xon/Xoff", 12, 58, 56, 10},
    {ControlKind::GroupBox, plat::kNoId, "Parity", 80, 24, 56, 70},
    {ControlKind::RadioButton, kParityNone, "None", 86, 36, 44, 10, kGroup},
    {ControlKind::RadioButton, 103, "Odd", 86, 47, 44, 10},
    {ControlKind::RadioButton, 104, "Even", 86, 58, 44, 10},
    {ControlKind::RadioButton, 105, "Mark", 86, 69, 44, 10},
    {ControlKind::RadioButton, kParitySpace, "Space", 86, 80, 44, 10},
    {ControlKind::GroupBox, plat::kNoId, "Data Bits", 140, 24, 36, 48},
    {ControlKind::RadioButton, kData6, "6", 146, 36, 24, 10, kGroup},
    {ControlKind::RadioButton, 96, "7", 146, 47, 24, 10},
    {ControlKind::RadioButton, kData8, "8", 146, 58, 24, 10},
    {ControlKind::GroupBox, plat::kNoId, "Stop Bits", 180, 24, 36, 48},
    {ControlKind::RadioButton, kStop1, "1", 186, 36, 24, 10, kGroup},
    {ControlKind::RadioButton, kStop2, "2", 186, 47, 24, 10},
    {ControlKind::RadioButton, kStop15, "1.5", 186, 58, 24, 10},
    {ControlKind::CheckBox, kCarrierDetect, "Carrier Detect", 6, 100, 70, 10, plat::ds::tabStop},
    {ControlKind::CheckBox, kLockBaud, "Lock Baud Rate", 80, 100, 70, 10, plat::ds::tabStop},
    {ControlKind::CheckBox, kParityCheck, "Parity Check", 154, 100, 64, 10, plat::ds::tabStop},
    {ControlKind::PushButton, plat::id::ok, "OK", 224, 6, 44, 14, plat::ds::defaultButton | kGroup},
    {ControlKind::PushButton, plat::id::cancel, "Cancel", 224, 24, 44, 14, plat::ds::tabStop},
    {ControlKind::PushButton, kHelpButton, "&Help", 224, 42, 44, 14, plat::ds::tabStop},
};

const plat::DialogTemplate kTemplate{"Port...", 0, 0, 274, 116, kControls};

// The dialog edits the copy; the Session is needed for the carrier watch.
Session* g_session = nullptr;

// Adds the texts from first on that exist (up to last) to a combo box.
void fillCombo(plat::Hwnd dialog, unsigned combo, unsigned first, unsigned last) {
    for (unsigned id = first; id <= last; ++id) {
        char text[32];
        // The first id without a text ends the list, so texts must be numbered without gaps to
        // appear.
        if (plat::loadString(plat::kProgramInstance, id, text, sizeof text) == 0) break;
        plat::sendDlgItemMessage(dialog, combo, plat::cb::addString, 0, plat::LParam(text));
    }
}

// Each list is filled before its selection is set, because a position can only be selected once it
// exists.
void showSettings(plat::Hwnd dialog, const PortSettings& p) {
    fillCombo(dialog, kPortCombo, kFirstPortText, kFirstSpeedText - 1);
    plat::sendDlgItemMessage(dialog, kPortCombo, plat::cb::setCurSel, plat::WParam(p.portIndex), 0);
    fillCombo(dialog, kSpeedCombo, kFirstSpeedText, kLastSpeedText);
    // The speed list is not in SpeedCode order, so the code is translated first: code 6 (19200) is
    // at position 7, since 110 comes first in the list.
    plat::sendDlgItemMessage(dialog, kSpeedCombo, plat::cb::setCurSel,
                             plat::WParam(ListPositionOfSpeedCode(p.SpeedCode)), 0);
    plat::checkRadioButton(dialog, kFlowNone, kFlowXonXoff, kFlowNone + unsigned(p.FlowControl));
    plat::checkRadioButton(dialog, kParityNone, kParitySpace, kParityNone + unsigned(p.parity));
    plat::checkRadioButton(dialog, kData6, kData8, kData6 + unsigned(p.dataBits));
    plat::checkRadioButton(dialog, kStop1, kStop15, kStop1 + unsigned(p.stopBits));
    plat::checkDlgButton(dialog, kCarrierDetect, p.carrierDetect ? 1 : 0);
    plat::checkDlgButton(dialog, kLockBaud, p.lockBaudRate ? 1 : 0);
    plat::checkDlgButton(dialog, kParityCheck, p.parityCheck ? 1 : 0);
}

void readSettings(plat::Hwnd dialog, PortSettings& p) {
    // With nothing selected the combo box answers -1, which the conversion turns into code 0
    // (300).
    p.SpeedCode =
        SpeedCodeOfListPosition(int16_t(plat::sendDlgItemMessage(dialog, kSpeedCombo, plat::cb::getCurSel, 0, 0)));
    p.portIndex = int16_t(plat::sendDlgItemMessage(dialog, kPortCombo, plat::cb::getCurSel, 0, 0));
    p.FlowControl = GETRADIOBUTTON(dialog, kFlowNone, kFlowXonXoff);
    p.parity = GETRADIOBUTTON(dialog, kParityNone, kParitySpace);
    p.dataBits = GETRADIOBUTTON(dialog, kData6, kData8);
    p.stopBits = GETRADIOBUTTON(dialog, kStop1, kStop2); // "1.5" reads back as code 2
    p.carrierDetect = int16_t(plat::isDlgButtonChecked(dialog, kCarrierDetect));
    // This goes straight to the Session, not to the copy. It has an effect only when CarrierType
    // is 0; for other types SuperviseCarrier sets the watch from the line.
    SetCarrierWatch(g_session, p.carrierDetect ? 255 : 0);
    p.lockBaudRate = int16_t(plat::isDlgButtonChecked(dialog, kLockBaud));
    p.parityCheck = int16_t(plat::isDlgButtonChecked(dialog, kParityCheck));
}

plat::LResult PORTDLG(plat::Hwnd dialog, uint16_t message, plat::WParam wParam, plat::LParam lParam) {
    if (message == plat::wm::initDialog) {
        // Only the init message carries the copy in lParam. It is kept with the dialog here so
        // that later messages can reach it from the window handle alone.
        KeepRecordCopy(dialog, lParam);
        // The temporary RecordCopy lives until the end of the full statement, so the reference
        // stays usable for the whole call.
        showSettings(dialog, *RecordCopy<PortSettings>(dialog));
        return 1;
    }
    if (message != plat::wm::command) return 0;
    switch (wParam) {
    case plat::id::ok: // OK: the choices into the copy
        readSettings(dialog, *RecordCopy<PortSettings>(dialog));
        plat::endDialog(dialog, 1);
        return 1;
    case plat::id::cancel: plat::endDialog(dialog, 0); return 1;
    case kHelpButton: ShowHelp(dialog, 1564); return 1;
    // Clicks on radio buttons and changes in the lists need no handling, since their state is read
    // at OK.
    default: return 0;
    }
}

} // namespace

int16_t PortDialog(Session* s) {
    g_session = s;
    PortSettings edited{};
    const int result = RunOnRecordCopy(s, s->portSettings, kTemplate, PORTDLG, edited);
    g_session = nullptr;
    // After any result other than 1 the Session's settings stay as they were and the caller gets
    // 0.
    if (result == 1) s->portSettings = edited;
    return result == 1 ? 1 : 0;
}
