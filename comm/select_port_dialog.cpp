/*
 * Lets the user pick one of four ports and edit the mapping line of each, with a single edit field
 * serving all four. Choosing another port saves the field into the line shown before and loads the
 * new one; choosing a device writes its name into the field. OK checks the changed lines before
 * storing any, then passes the port index through the settings copy to the Session. The working
 * lines are file-level state refilled at init, so only one such dialog can run at a time.
 */
#include "comm/select_port_dialog.h"

#include "dialogs/field_error.h"
#include "dialogs/record_copy.h"
#include "kit/util/util_api.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/messages.h"
#include "platform/msgbox.h"
#include "platform/port_names.h"
#include "platform/window.h"

#include <array>
#include <string>

namespace {

// The button ids are consecutive, so id minus 82 is the port index: 84 is index 2, COM3.
constexpr unsigned kFirstPortButton = 82;
constexpr unsigned kLastPortButton = 85;
constexpr unsigned kLineField = 86;
constexpr unsigned kDeviceList = 87;
constexpr uint16_t kInvalidLine = 5042;

const plat::ControlTemplate kControls[] = {
    {plat::ControlKind::GroupBox, plat::kNoId, "Port", 6, 4, 70, 66},
    {plat::ControlKind::RadioButton, 82, "COM&1", 14, 16, 50, 10, plat::ds::group | plat::ds::tabStop},
    {plat::ControlKind::RadioButton, 83, "COM&2", 14, 28, 50, 10},
    {plat::ControlKind::RadioButton, 84, "COM&3", 14, 40, 50, 10},
    {plat::ControlKind::RadioButton, 85, "COM&4", 14, 52, 50, 10},
    {plat::ControlKind::Static, plat::kNoId, "&Line:", 6, 76, 40, 10},
    {plat::ControlKind::Edit, kLineField, "", 46, 74, 170, 12, plat::ds::tabStop | plat::ds::group},
    {plat::ControlKind::Static, plat::kNoId, "&Devices:", 6, 92, 40, 10},
    {plat::ControlKind::ComboBox, kDeviceList, "", 46, 90, 170, 80, plat::ds::tabStop | plat::ds::group},
    {plat::ControlKind::PushButton, plat::id::ok, "OK", 172, 8, 44, 14,
     plat::ds::defaultButton | plat::ds::group | plat::ds::tabStop},
    {plat::ControlKind::PushButton, plat::id::cancel, "Cancel", 172, 26, 44, 14, plat::ds::tabStop},
};

const plat::DialogTemplate kTemplate{"Select Port...", 0, 0, 224, 110, kControls};

// The dialog edits each port's line in turn; none is stored before OK.
struct PortLines {
    // The lines as they were at init, kept to tell which ones have changed.
    std::array<std::string, 4> stored;
    std::array<std::string, 4> edited;
    unsigned shown = 0; // the index whose line the field shows
};
PortLines g_lines;
const Session* g_session = nullptr;

// Reads at most 511 characters; longer text is cut.
std::string fieldText(plat::Hwnd dialog, unsigned id) {
    char text[512] = {};
    plat::getDlgItemText(dialog, id, text, sizeof text);
    return text;
}

void showLineOf(plat::Hwnd dialog, unsigned index) {
    // The field must be saved before shown changes, or the text would land in the wrong port's
    // line. Clicking the port already shown thus keeps what was typed.
    g_lines.edited[g_lines.shown] = fieldText(dialog, kLineField);
    g_lines.shown = index;
    plat::setDlgItemText(dialog, kLineField, g_lines.edited[index].c_str());
}

void listDevices(plat::Hwnd dialog) {
    for (const std::string& name : plat::serialDeviceNames())
        plat::sendDlgItemMessage(dialog, kDeviceList, plat::cb::addString, 0, plat::LParam(name.c_str()));
}

void onInit(plat::Hwnd dialog, unsigned index) {
    for (unsigned i = 0; i < 4; ++i) g_lines.stored[i] = g_lines.edited[i] = plat::portMapping(int(i));
    g_lines.shown = index;
    plat::checkRadioButton(dialog, kFirstPortButton, kLastPortButton, kFirstPortButton + index);
    // The field is set directly because showLineOf would first save the still empty field over
    // this port's line.
    plat::setDlgItemText(dialog, kLineField, g_lines.edited[index].c_str());
    listDevices(dialog);
}

void onDeviceChosen(plat::Hwnd dialog) {
    const auto item = plat::sendDlgItemMessage(dialog, kDeviceList, plat::cb::getCurSel, 0, 0);
    // A negative answer means that no device is selected.
    if (item < 0) return;
    char name[512] = {};
    plat::sendDlgItemMessage(dialog, kDeviceList, plat::cb::getLbText, plat::WParam(item), plat::LParam(name));
    // Only the field changes here; the text enters edited at the next port change or at OK.
    plat::setDlgItemText(dialog, kLineField, name);
}

// Stores the changed lines; false, with the field showing the bad line, when one names no port.
bool storeLines(plat::Hwnd dialog) {
    // The line on display may have been typed since the last switch and is so far only in the
    // field.
    g_lines.edited[g_lines.shown] = fieldText(dialog, kLineField);
    for (unsigned i = 0; i < 4; ++i) {
        // Unchanged lines are not checked, so a mapping that was already unusable does not block
        // OK.
        if (g_lines.edited[i] == g_lines.stored[i] || plat::isPortMapping(g_lines.edited[i])) continue;
        // Checking a button from code sends no click command, so the line has to be shown by the
        // explicit call that follows.
        plat::checkRadioButton(dialog, kFirstPortButton, kLastPortButton, kFirstPortButton + i);
        showLineOf(dialog, i);
        FieldError(g_session, dialog, kLineField, kInvalidLine);
        return false;
    }
    // A separate pass, so that a bad fourth line cannot leave the first three already stored.
    for (unsigned i = 0; i < 4; ++i)
        if (g_lines.edited[i] != g_lines.stored[i]) plat::storePortMapping(int(i), g_lines.edited[i]);
    return true;
}

plat::LResult NEWPORTDLG(plat::Hwnd dialog, uint16_t message, plat::WParam wParam, plat::LParam lParam) {
    if (message == plat::wm::initDialog) {
        KeepRecordCopy(dialog, lParam);
        const RecordCopy<PortSettings> copy(dialog);
        // An index outside 0 to 3 starts the dialog on COM1.
        onInit(dialog, copy->portIndex >= 0 && copy->portIndex <= 3 ? unsigned(copy->portIndex) : 0);
        return 1;
    }
    if (message != plat::wm::command) return 0;
    if (wParam == plat::id::ok) {
        // The message counts as handled, but the dialog stays open for the correction.
        if (!storeLines(dialog)) return 1;
        RecordCopy<PortSettings>(dialog)->portIndex = GETRADIOBUTTON(dialog, kFirstPortButton, kLastPortButton);
        plat::endDialog(dialog, 1);
        return 1;
    }
    if (wParam == plat::id::cancel) {
        plat::endDialog(dialog, 0);
        return 1;
    }
    if (wParam >= kFirstPortButton && wParam <= kLastPortButton) {
        showLineOf(dialog, unsigned(wParam - kFirstPortButton));
        return 1;
    }
    // The list sends several notifications under the same id; the high word of lParam tells them
    // apart.
    if (wParam == kDeviceList && plat::hiWord(uint32_t(lParam)) == plat::cbn::selChange) {
        onDeviceChosen(dialog);
        return 1;
    }
    return 0;
}

} // namespace

int16_t SelectPortDialog(Session* s) {
    g_session = s;
    PortSettings edited{};
    const int result = RunOnRecordCopy(s, s->portSettings, kTemplate, NEWPORTDLG, edited);
    // Only the port index is taken over. Changed mapping lines were already stored while OK was
    // handled.
    if (result == 1) s->portSettings.portIndex = edited.portIndex;
    return result == 1 ? 1 : 0;
}
