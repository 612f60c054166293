// "Windows...": which of the main window's bars are shown.
#include "dialogs/preferences_dialogs.h"
#include "dialogs/help.h"
#include "dialogs/record_copy.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/messages.h"
#include "platform/msgbox.h"

#include <cstring>

namespace {

// Wraps the four flags in a struct, giving RunOnRecordCopy and RecordCopy a record type to work
// on.
struct Bars {
    int16_t shown[4]; // status, tool, lights, function-key
};

constexpr unsigned kToolBar = 67, kFunctionKeyBar = 217, kLightsBar = 68, kStatusBar = 69, kHelpButton = 127;
// The box of each flag, in the flags' order.
constexpr unsigned kBoxes[4] = {kStatusBar, kToolBar, kLightsBar, kFunctionKeyBar};

using plat::ControlKind;

// The screen order differs from the flag order: Tool Bar comes first here but is flag 1. Flags are
// therefore matched to boxes by id through kBoxes, and rows may be moved here without touching the
// record.
const plat::ControlTemplate kControls[] = {
    {ControlKind::CheckBox, kToolBar, "&Tool Bar", 10, 8, 96, 10, plat::ds::tabStop | plat::ds::group},
    {ControlKind::CheckBox, kFunctionKeyBar, "&Function Key Bar", 10, 22, 96, 10, plat::ds::tabStop},
    {ControlKind::CheckBox, kLightsBar, "&Lights Bar", 10, 36, 96, 10, plat::ds::tabStop},
    {ControlKind::CheckBox, kStatusBar, "&Status Bar", 10, 50, 96, 10, plat::ds::tabStop},
    {ControlKind::PushButton, plat::id::ok, "OK", 112, 8, 44, 14,
     plat::ds::defaultButton | plat::ds::tabStop | plat::ds::group},
    {ControlKind::PushButton, plat::id::cancel, "Cancel", 112, 26, 44, 14, plat::ds::tabStop},
    {ControlKind::PushButton, kHelpButton, "&Help", 112, 44, 44, 14, plat::ds::tabStop},
};

const plat::DialogTemplate kTemplate{"Windows...", 0, 0, 164, 68, kControls};

// OK does not depend on the checks, so all four bars may be switched off together.
plat::LResult WINDOWSDLG(plat::Hwnd dialog, uint16_t message, plat::WParam wParam, plat::LParam lParam) {
    if (message == plat::wm::initDialog) {
        KeepRecordCopy(dialog, lParam);
        const RecordCopy<Bars> b(dialog);
        for (size_t i = 0; i < std::size(kBoxes); ++i) plat::checkDlgButton(dialog, kBoxes[i], b->shown[i] ? 1 : 0);
        return 1;
    }
    if (message != plat::wm::command) return 0;
    switch (wParam) {
    case plat::id::ok: {
        const RecordCopy<Bars> b(dialog);
        // The loop stores plain 0 or 1, whatever nonzero value the check state has.
        for (size_t i = 0; i < std::size(kBoxes); ++i)
            b->shown[i] = int16_t(plat::isDlgButtonChecked(dialog, kBoxes[i]) ? 1 : 0);
        plat::endDialog(dialog, 1);
        return 1;
    }
    case plat::id::cancel: plat::endDialog(dialog, 0); return 1;
    case kHelpButton: ShowHelp(dialog, 1569); return 1;
    default: return 0;
    }
}

} // namespace

// Writes edited only after OK; on any other result the caller's array stays untouched.
int16_t WindowsDialog(Session* s, int16_t (&edited)[4]) {
    Bars bars{}, result{};
    // Copies four int16_t flags, 8 bytes, so barsShown must hold at least that many in the order
    // of Bars.
    std::memcpy(bars.shown, s->barsShown, sizeof bars.shown);
    if (RunOnRecordCopy(s, bars, kTemplate, WINDOWSDLG, result) != 1) return 0;
    std::memcpy(edited, result.shown, sizeof result.shown);
    return 1;
}
