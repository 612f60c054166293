#include "comm/select_port_dialog.h"

#include "dialogs/record_copy.h"
#include "kit/util/util_api.h"
#include "platform/dialog.h"
#include "platform/messages.h"
#include "platform/msgbox.h"
#include "platform/window.h"

namespace {

constexpr unsigned kFirstPortButton = 82;
constexpr unsigned kLastPortButton = 85;

const plat::ControlTemplate kControls[] = {
    {plat::ControlKind::GroupBox, plat::kNoId, "Port", 6, 4, 70, 66},
    {plat::ControlKind::RadioButton, 82, "COM&1", 14, 16, 50, 10, plat::ds::group | plat::ds::tabStop},
    {plat::ControlKind::RadioButton, 83, "COM&2", 14, 28, 50, 10},
    {plat::ControlKind::RadioButton, 84, "COM&3", 14, 40, 50, 10},
    {plat::ControlKind::RadioButton, 85, "COM&4", 14, 52, 50, 10},
    {plat::ControlKind::PushButton, plat::id::ok, "OK", 86, 8, 44, 14,
     plat::ds::defaultButton | plat::ds::group | plat::ds::tabStop},
    {plat::ControlKind::PushButton, plat::id::cancel, "Cancel", 86, 26, 44, 14, plat::ds::tabStop},
};

const plat::DialogTemplate kTemplate{"Select Port...", 0, 0, 138, 76, kControls};

plat::LResult NEWPORTDLG(plat::Hwnd dialog, uint16_t message, plat::WParam wParam, plat::LParam lParam) {
    if (message == plat::wm::initDialog) {
        KeepRecordCopy(dialog, lParam);
        const RecordCopy<PortSettings> copy(dialog);
        const int16_t index = copy->portIndex >= 0 && copy->portIndex <= 3 ? copy->portIndex : 0;
        plat::checkRadioButton(dialog, kFirstPortButton, kLastPortButton, kFirstPortButton + unsigned(index));
        return 1;
    }
    if (message != plat::wm::command) return 0;
    if (wParam == plat::id::ok) {
        RecordCopy<PortSettings>(dialog)->portIndex = GETRADIOBUTTON(dialog, kFirstPortButton, kLastPortButton);
        plat::endDialog(dialog, 1);
        return 1;
    }
    if (wParam == plat::id::cancel) {
        plat::endDialog(dialog, 0);
        return 1;
    }
    return 0;
}

} // namespace

int16_t SelectPortDialog(Session* s) {
    PortSettings edited{};
    const int result = RunOnRecordCopy(s, s->portSettings, kTemplate, NEWPORTDLG, edited);
    if (result == 1) s->portSettings.portIndex = edited.portIndex;
    return result == 1 ? 1 : 0;
}
