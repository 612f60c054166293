/*
 * Shows the users file as a list and lets the user add, change or delete entries. Two modal
 * dialogs share the state here: g_session is set on entry, g_listed holds the records behind the
 * list rows, and g_changing switches the second dialog from adding to changing. Edits go straight
 * to the file through AddUser, ChangeUser or DeleteUser. FillUserList then reads the file again,
 * which keeps rows and records in step.
 */
#include "host/host_dialogs.h"

#include "dialogs/field_error.h"
#include "host/users_file.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/messages.h"
#include "platform/msgbox.h"
#include "platform/queue.h"
#include "platform/window.h"

#include <string>
#include <vector>

namespace {

using plat::ControlKind;

constexpr unsigned kUsersList = 231, kAdd = 112, kChange = 128, kDelete = 78;
constexpr unsigned kFirstName = 232, kLastName = 233, kPassword = 234, kAccessLevel = 235;
// With the NUL this makes the 30 bytes that FieldOf reads into, so text within the limit is not
// cut.
constexpr int kNameLimit = 29;

constexpr uint16_t kUserExistsMessage = 5028, kUsersFileMessage = 5036, kAccessLevelMessage = 5044,
                   kUsersFileFullMessage = 5046, kUserNotFoundMessage = 5048;

const plat::ControlTemplate kBrowseControls[] = {
    {ControlKind::Static, plat::kNoId, "&Users", 6, 4, 60, 10},
    {ControlKind::ListBox, kUsersList, "", 6, 16, 150, 90, plat::ds::tabStop},
    {ControlKind::PushButton, kAdd, "&Add...", 164, 16, 50, 14, plat::ds::tabStop},
    {ControlKind::PushButton, kChange, "&Change...", 164, 34, 50, 14, plat::ds::tabStop},
    {ControlKind::PushButton, kDelete, "&Delete", 164, 52, 50, 14, plat::ds::tabStop},
    {ControlKind::PushButton, plat::id::ok, "OK", 164, 74, 50, 14, plat::ds::defaultButton | plat::ds::tabStop},
    {ControlKind::PushButton, plat::id::cancel, "Cancel", 164, 92, 50, 14, plat::ds::tabStop},
};
const plat::DialogTemplate kBrowseTemplate{"Browse User File...", 0, 0, 222, 112, kBrowseControls};

const plat::ControlTemplate kUserControls[] = {
    {ControlKind::Static, plat::kNoId, "&First Name:", 6, 8, 60, 10},
    {ControlKind::Edit, kFirstName, "", 70, 6, 120, 12, plat::ds::tabStop},
    {ControlKind::Static, plat::kNoId, "&Last Name:", 6, 26, 60, 10},
    {ControlKind::Edit, kLastName, "", 70, 24, 120, 12, plat::ds::tabStop},
    {ControlKind::Static, plat::kNoId, "&Password:", 6, 44, 60, 10},
    {ControlKind::Edit, kPassword, "", 70, 42, 120, 12, plat::ds::tabStop | plat::es::password},
    {ControlKind::Static, plat::kNoId, "&Access Level:", 6, 62, 60, 10},
    {ControlKind::Edit, kAccessLevel, "", 70, 60, 30, 12, plat::ds::tabStop},
    {ControlKind::PushButton, plat::id::ok, "OK", 44, 82, 50, 14, plat::ds::defaultButton | plat::ds::tabStop},
    {ControlKind::PushButton, plat::id::cancel, "Cancel", 104, 82, 50, 14, plat::ds::tabStop},
};
const plat::DialogTemplate kUserTemplate{"Add User...", 0, 0, 198, 104, kUserControls};

Session* g_session = nullptr;
const UserRecord* g_changing = nullptr; // the user "Add User..." changes; null to add one

std::string FieldOf(plat::Hwnd dialog, unsigned id) {
    char text[kNameLimit + 1] = {};
    plat::getDlgItemText(dialog, id, text, sizeof text);
    return text;
}

// Looks only at the length, so a field holding nothing but blanks counts as filled.
bool Filled(plat::Hwnd dialog, unsigned id) { return plat::getWindowTextLength(plat::getDlgItem(dialog, id)) > 0; }

// A password is required only when adding. While changing, the field starts empty and may stay so;
// the empty text is then passed to ChangeUser.
void EnableOk(plat::Hwnd dialog) {
    const bool ready = Filled(dialog, kFirstName) && Filled(dialog, kLastName) && Filled(dialog, kAccessLevel) &&
        (g_changing || Filled(dialog, kPassword));
    plat::enableWindow(plat::getDlgItem(dialog, plat::id::ok), ready);
}

void OnUserInit(plat::Hwnd dialog) {
    for (unsigned id : {kFirstName, kLastName, kPassword})
        plat::sendDlgItemMessage(dialog, id, plat::em::limitText, kNameLimit, 0);
    plat::sendDlgItemMessage(dialog, kAccessLevel, plat::em::limitText, 3, 0);
    if (g_changing) {
        plat::setDlgItemText(dialog, kFirstName, FieldText(g_changing->firstName).c_str());
        plat::setDlgItemText(dialog, kLastName, FieldText(g_changing->lastName).c_str());
        plat::setDlgItemText(dialog, kAccessLevel, std::to_string(uint16_t(AccessLevelOf(*g_changing))).c_str());
        // ChangeUser is told which user is meant by these two names, so they must not be edited
        // while changing.
        plat::enableWindow(plat::getDlgItem(dialog, kFirstName), false);
        plat::enableWindow(plat::getDlgItem(dialog, kLastName), false);
    }
    // Comes last because setting the texts above can send notifications that run EnableOk. OK thus
    // starts disabled and waits for the next notification from a field.
    plat::enableWindow(plat::getDlgItem(dialog, plat::id::ok), false);
}

// The field that is at fault for a refusal, and the message that says why.
void ReportRefusal(plat::Hwnd dialog, UserFileResult result) {
    // While changing, the name fields are disabled, so a general error is reported at the access
    // level, which can still be edited.
    const unsigned nameField = g_changing ? kAccessLevel : kFirstName;
    switch (result) {
    case kBadAccessLevel: FieldError(g_session, dialog, kAccessLevel, kAccessLevelMessage); break;
    case kUserExists: FieldError(g_session, dialog, kFirstName, kUserExistsMessage); break;
    case kUsersFileFull: FieldError(g_session, dialog, nameField, kUsersFileFullMessage); break;
    case kUserNotFound: FieldError(g_session, dialog, nameField, kUserNotFoundMessage); break;
    default: FieldError(g_session, dialog, nameField, kUsersFileMessage); break;
    }
}

// A level that is not a number is refused before either file function is called, so the file stays
// untouched. The dialog closes only on kUserDone; otherwise the typed text remains for another
// try.
void OnUserOk(plat::Hwnd dialog) {
    bool translated = false;
    // Signed reading is on, so "-5" translates to -5 and is left to the file functions to judge,
    // while an empty field or "abc" leaves translated false.
    const int level = plat::getDlgItemInt(dialog, kAccessLevel, &translated, true);
    const std::string path = UsersFilePath(g_session);
    const std::string first = FieldOf(dialog, kFirstName), last = FieldOf(dialog, kLastName);
    const std::string password = FieldOf(dialog, kPassword);
    const UserFileResult result = !translated ? kBadAccessLevel
        : g_changing                          ? ChangeUser(path, first, last, password, level)
                                              : AddUser(path, first, last, password, level);
    if (result == kUserDone)
        plat::endDialog(dialog, 1);
    else
        ReportRefusal(dialog, result);
}

plat::LResult ADDCHANGEUSERDLG(plat::Hwnd dialog, uint16_t message, plat::WParam wParam, plat::LParam) {
    if (message == plat::wm::initDialog) {
        OnUserInit(dialog);
        return 1;
    }
    if (message != plat::wm::command) return 0;
    switch (wParam) {
    case plat::id::ok: OnUserOk(dialog); return 1;
    case plat::id::cancel: plat::endDialog(dialog, 0); return 1;
    // The notification code is not examined, so focus changes run EnableOk as well as edits do; it
    // only recomputes the button's state.
    case kFirstName:
    case kLastName:
    case kPassword:
    case kAccessLevel: EnableOk(dialog); return 1;
    default: return 0;
    }
}

// Lends changing to the dialog for the length of the modal call, so the record must live until
// this returns. Clearing g_changing afterwards leaves no pointer to a record that may be gone.
int UserDialog(plat::Hwnd owner, const UserRecord* changing) {
    g_changing = changing;
    const int result = plat::dialogBoxIndirect(kUserTemplate, owner, ADDCHANGEUSERDLG, 0);
    g_changing = nullptr;
    return result;
}

// The list holds the file's users in their order; the selection's index names the record,
// so a name with a comma in it is found as well as any other.
std::vector<UserRecord> g_listed;

// Rows and g_listed are filled in the same order and must stay that way, since Selected turns a
// row number directly into a record index. Giving the list box a sorting style would make Change
// and Delete act on the wrong user.
void FillUserList(plat::Hwnd dialog) {
    g_listed.clear();
    const bool readable = ReadUsers(UsersFilePath(g_session), g_listed);
    plat::sendDlgItemMessage(dialog, kUsersList, plat::lb::resetContent, 0, 0);
    for (const UserRecord& user : g_listed) {
        // Last name "Doe", first name "Jane" and level 5 give the row "Doe, Jane, 5".
        const std::string line =
            FieldText(user.lastName) + ", " + FieldText(user.firstName) + ", " + std::to_string(AccessLevelOf(user));
        plat::sendDlgItemMessage(dialog, kUsersList, plat::lb::addString, 0, plat::LParam(line.c_str()));
    }
    // With an unreadable or empty file the list, Change and Delete are disabled, but Add stays
    // usable so that a first user can be entered.
    const bool any = readable && !g_listed.empty();
    for (unsigned id : {kUsersList, kDelete, kChange}) plat::enableWindow(plat::getDlgItem(dialog, id), any);
    // Selects the first row so that Change and Delete have a target at once.
    plat::sendDlgItemMessage(dialog, kUsersList, plat::lb::setCurSel, 0, 0);
}

// The pointer goes into g_listed and is valid only until the next FillUserList. Without a
// selection the index is negative and the answer is null.
const UserRecord* Selected(plat::Hwnd dialog) {
    const auto index = plat::sendDlgItemMessage(dialog, kUsersList, plat::lb::getCurSel, 0, 0);
    return index >= 0 && size_t(index) < g_listed.size() ? &g_listed[size_t(index)] : nullptr;
}

plat::LResult SETUSERDLG(plat::Hwnd dialog, uint16_t message, plat::WParam wParam, plat::LParam lParam) {
    if (message == plat::wm::initDialog) {
        FillUserList(dialog);
        return 1;
    }
    if (message != plat::wm::command) return 0;
    switch (wParam) {
    case kAdd:
        if (UserDialog(dialog, nullptr) == 1) FillUserList(dialog);
        return 1;
    case kChange:
        if (const UserRecord* user = Selected(dialog)) {
            // The dialog works on its own copy, so g_changing does not depend on g_listed staying
            // as it is while the dialog is open.
            const UserRecord changing = *user;
            UserDialog(dialog, &changing);
            // Runs after Cancel too, unlike Add, and so moves the selection back to the first row.
            FillUserList(dialog);
        }
        return 1;
    case kDelete:
        if (const UserRecord* user = Selected(dialog)) {
            // The names are taken from the record before the refill, which invalidates user. The
            // deletion happens at once, with no question asked.
            DeleteUser(UsersFilePath(g_session), FieldText(user->firstName), FieldText(user->lastName));
            FillUserList(dialog);
        }
        return 1;
    case kUsersList:
        // The high word of lParam holds the notification code. The change command is posted rather
        // than run here, so the list box finishes handling the double click before the dialog
        // opens.
        if (plat::hiWord(uint32_t(lParam)) == plat::lbn::dblClk)
            plat::postMessage(dialog, plat::wm::command, kChange, 0);
        return 1;
    // Both buttons do the same, because accepted edits are already in the file and there is
    // nothing left to confirm or undo.
    case plat::id::ok:
    case plat::id::cancel: plat::endDialog(dialog, 1); return 1;
    default: return 0;
    }
}

} // namespace

int16_t BrowseUsersDialog(Session* s) {
    // Must be set before the dialog opens, since filling the list at start already needs the
    // session for the file's path.
    g_session = s;
    plat::dialogBoxIndirect(kBrowseTemplate, s->mainWindow, SETUSERDLG, 0);
    return 1;
}
