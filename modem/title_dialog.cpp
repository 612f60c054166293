/*
 * Asks for a record title in a modal dialog and gives it back only once it passes the checks.
 * AddRecordDialog keeps a Request on its stack and points g_request at it, because the dialog
 * procedure is handed no context of its own. On OK, accept stores the title there before the
 * dialog ends with 1; a refusal leaves the dialog open, and Cancel leaves the caller's string
 * untouched.
 */
#include "modem/title_dialog.h"

#include "dialogs/field_error.h"
#include "modem/entry_fields.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/messages.h"
#include "platform/msgbox.h"
#include "platform/window.h"

namespace {

constexpr unsigned kTitleEdit = 107;
constexpr uint16_t kTitleExists = 5028;

using plat::ControlKind;

const plat::ControlTemplate kControls[] = {
    {ControlKind::Static, plat::kNoId, "&Title:", 6, 8, 26, 8},
    {ControlKind::Edit, kTitleEdit, "", 34, 6, 120, 12, plat::ds::tabStop},
    {ControlKind::PushButton, plat::id::ok, "OK", 34, 26, 50, 14,
     plat::ds::tabStop | plat::ds::defaultButton | plat::ds::disabled},
    {ControlKind::PushButton, plat::id::cancel, "Cancel", 94, 26, 50, 14, plat::ds::tabStop},
};
const plat::DialogTemplate kTemplate{"Add Record...", 0, 0, 162, 46, kControls};

struct Request {
    const Session* s;
    const TitleIndex* index;
    std::string title;
};
Request* g_request = nullptr;

bool accept(plat::Hwnd dialog, Request& r) {
    const std::string title = FieldText(dialog, kTitleEdit);
    if (const uint16_t refusal = CheckTitle(title)) {
        FieldError(r.s, dialog, kTitleEdit, refusal);
        return false;
    }
    // An empty title gets the same message as a duplicate; FindTitle answers an index, so 0
    // already counts as a match.
    if (title.empty() || FindTitle(*r.index, title.c_str()) >= 0) {
        FieldError(r.s, dialog, kTitleEdit, kTitleExists);
        return false;
    }
    r.title = title;
    return true;
}

plat::LResult TITLEDLG(plat::Hwnd dialog, uint16_t message, plat::WParam wParam, plat::LParam lParam) {
    if (message == plat::wm::initDialog) {
        plat::sendDlgItemMessage(dialog, kTitleEdit, plat::em::limitText, kEntryEditLimit, 0);
        return 1;
    }
    if (message != plat::wm::command) return 0;
    switch (wParam) {
    case plat::id::ok:
        if (accept(dialog, *g_request)) plat::endDialog(dialog, 1);
        return 1;
    case plat::id::cancel: plat::endDialog(dialog, 0); return 1;
    case kTitleEdit:
        // The notification code is in the high word of lParam. OK starts disabled and the first
        // change enables it; deleting the text again does not disable it, so accept still has to
        // refuse an empty title.
        if (plat::hiWord(uint32_t(lParam)) == plat::en::change)
            plat::enableWindow(plat::getDlgItem(dialog, plat::id::ok), true);
        return 1;
    default: return 0;
    }
}

} // namespace

int16_t AddRecordDialog(Session* s, plat::Hwnd owner, const TitleIndex& index, std::string& title) {
    Request request{s, &index, {}};
    // Restored after the dialog, so a nested call leaves the outer dialog its own request.
    Request* outer = g_request;
    g_request = &request;
    const int result = plat::dialogBoxIndirect(kTemplate, owner, TITLEDLG);
    g_request = outer;
    if (result != 1) return 0;
    title = request.title;
    return 1;
}
