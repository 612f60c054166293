/*
 * Lets the user choose which tools are shown, with one check box for each tool. The box table
 * drives every step: it lays out the controls, sets the checks from the record copy when the
 * dialog opens, and maps the checks back to flags on OK. ToolsDialog starts the procedure on the
 * session's toolSelection and leaves it to the caller to store the edited result.
 */
#include "dialogs/key_button_dialogs.h"
#include "dialogs/help.h"
#include "dialogs/record_copy.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/messages.h"
#include "platform/msgbox.h"
#include "platform/window.h"

#include <array>

namespace {

constexpr unsigned kHelpButton = 127;

struct ToolBox {
    unsigned id;
    const char* text;
};

// One check box per flag, in the order of the flags.
constexpr ToolBox kBoxes[kToolCount] = {
    {3, "D&irectory"},      {10, "&Dial"},  {190, "&Batch Dial"}, {204, "A&uto Answer"}, {241, "Host &Mode"},
    {11, "&Hang Up"},       {12, "&Send"},  {13, "Recei&ve"},     {9, "Clear Bu&ffer"},  {14, "&Open Log"},
    {15, "Ho&ld"},          {16, "&Close"}, {4, "&Print"},        {7, "Cop&y"},          {8, "P&aste"},
    {17, "&Record Script"}, {18, "Pa&use"}, {19, "S&top"},        {6, "E&xit"},          {5, "H&elp"},
};

using plat::ControlKind;

// The boxes stand in columns of ten and the three buttons follow them in the array. Box 13, for
// example, lands at x = 8 + 74 * 1 = 82 and y = 8 + 12 * 3 = 44.
constexpr auto kControls = [] {
    std::array<plat::ControlTemplate, kToolCount + 3> c{};
    for (int i = 0; i < kToolCount; ++i)
        c[size_t(i)] = {
            ControlKind::CheckBox, kBoxes[i].id, kBoxes[i].text, 8 + 74 * (i / 10), 8 + 12 * (i % 10), 72, 10,
            plat::ds::tabStop};
    c[kToolCount] = {
        ControlKind::PushButton, plat::id::ok, "OK", 160, 8, 44, 14, plat::ds::defaultButton | plat::ds::tabStop};
    c[kToolCount + 1] = {ControlKind::PushButton, plat::id::cancel, "Cancel", 160, 26, 44, 14, plat::ds::tabStop};
    c[kToolCount + 2] = {ControlKind::PushButton, kHelpButton, "H&elp...", 160, 44, 44, 14, plat::ds::tabStop};
    return c;
}();

const plat::DialogTemplate kTemplate{"Configure Tools...", 0, 0, 210, 130, kControls};

// Box ids are tested before the button ids in the procedure, so a new box must not reuse the id of
// OK, Cancel or kHelpButton.
bool IsToolBox(unsigned id) {
    for (const ToolBox& b : kBoxes)
        if (b.id == id) return true;
    return false;
}

// OK stays usable while at least one tool is chosen.
void EnableOk(plat::Hwnd dialog) {
    bool any = false;
    for (const ToolBox& b : kBoxes) any = any || plat::isDlgButtonChecked(dialog, b.id);
    plat::enableWindow(plat::getDlgItem(dialog, plat::id::ok), any);
}

plat::LResult TOOLSDLG(plat::Hwnd dialog, uint16_t message, plat::WParam wParam, plat::LParam lParam) {
    if (message == plat::wm::initDialog) {
        KeepRecordCopy(dialog, lParam);
        const RecordCopy<ToolSelection> t(dialog);
        for (int i = 0; i < kToolCount; ++i) plat::checkDlgButton(dialog, kBoxes[i].id, t->shown[i] ? 1 : 0);
        // Sets the button's first state, so a selection with no tool in it opens with OK disabled.
        EnableOk(dialog);
        return 1;
    }
    if (message != plat::wm::command) return 0;
    if (IsToolBox(unsigned(wParam))) {
        EnableOk(dialog);
        return 1;
    }
    switch (wParam) {
    case plat::id::ok: {
        // The copy is written only here, so Cancel leaves its flags as they were loaded.
        const RecordCopy<ToolSelection> t(dialog);
        for (int i = 0; i < kToolCount; ++i) t->shown[i] = int16_t(plat::isDlgButtonChecked(dialog, kBoxes[i].id));
        plat::endDialog(dialog, 1);
        return 1;
    }
    case plat::id::cancel: plat::endDialog(dialog, 0); return 1;
    case kHelpButton: ShowHelp(dialog, 1567); return 1;
    default: return 0;
    }
}

} // namespace

// Any result other than 1 is turned into 0, so the caller has just two answers to handle.
int16_t ToolsDialog(Session* s, ToolSelection& edited) {
    return RunOnRecordCopy(s, s->toolSelection, kTemplate, TOOLSDLG, edited) == 1 ? 1 : 0;
}
