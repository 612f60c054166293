/*
 * Edits the host's file specification, directories, users file name and open flag on a copy of the
 * session's settings. The procedure loads the copy into the fields when the dialog opens and, on
 * OK, checks the fields and closes only if they pass. HostSettingsCommand then puts the edited
 * copy into the session. The user list opened from here writes to its file directly, so Cancel in
 * this dialog does not undo those changes.
 */
#include "host/host_dialogs.h"

#include "dialogs/field_error.h"
#include "dialogs/file_pickers.h"
#include "dialogs/record_copy.h"
#include "kit/util/util_api.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/messages.h"
#include "platform/msgbox.h"

#include <cstring>

namespace {

constexpr unsigned kSpecification = 240, kOpenSystem = 236, kUpload = 239, kDefault = 238, kUsersFile = 230,
                   kChooseUsersFile = 229, kUserMaintenance = 237;
constexpr uint16_t kInvalidPath = 5010, kInvalidUsersFile = 5036;

using plat::ControlKind;

const plat::ControlTemplate kControls[] = {
    {ControlKind::Static, plat::kNoId, "File Specification", 6, 8, 80, 10},
    {ControlKind::Edit, kSpecification, "", 90, 6, 60, 12, plat::ds::tabStop},
    {ControlKind::CheckBox, kOpenSystem, "Open System", 160, 7, 70, 10, plat::ds::tabStop},
    {ControlKind::Static, plat::kNoId, "Upload Directory", 6, 26, 80, 10},
    {ControlKind::Edit, kUpload, "", 90, 24, 150, 12, plat::ds::tabStop},
    {ControlKind::Static, plat::kNoId, "Default Directory", 6, 44, 80, 10},
    {ControlKind::Edit, kDefault, "", 90, 42, 150, 12, plat::ds::tabStop},
    {ControlKind::PushButton, kChooseUsersFile, "User File", 6, 60, 70, 14, plat::ds::tabStop},
    {ControlKind::Edit, kUsersFile, "", 90, 61, 60, 12, plat::ds::tabStop},
    {ControlKind::PushButton, kUserMaintenance, "User Maintenance", 160, 60, 80, 14, plat::ds::tabStop},
    {ControlKind::PushButton, plat::id::ok, "OK", 70, 84, 50, 14, plat::ds::defaultButton | plat::ds::tabStop},
    {ControlKind::PushButton, plat::id::cancel, "Cancel", 130, 84, 50, 14, plat::ds::tabStop},
};

const plat::DialogTemplate kTemplate{"Host Mode Settings", 0, 0, 248, 106, kControls};

// Set by HostSettingsDialog before the dialog opens; the procedure's lParam carries the record, so
// the session has to reach the handlers this way.
Session* g_session = nullptr;

// An empty directory stands for the send or receive path.
void FillEmptyDirectories(HostSettings& h) {
    // The fallback is written into the record copy and shown in the field. After OK it is stored
    // like a typed path, and a later change of pathReceive no longer affects it.
    if (!h.defaultDirectory[0])
        std::snprintf(h.defaultDirectory, sizeof h.defaultDirectory, "%s", g_session->pathReceive);
    if (!h.uploadDirectory[0]) std::snprintf(h.uploadDirectory, sizeof h.uploadDirectory, "%s", g_session->pathSend);
}

void OnInit(plat::Hwnd dialog, HostSettings& h) {
    plat::sendDlgItemMessage(dialog, kUpload, plat::em::limitText, 80, 0);
    plat::sendDlgItemMessage(dialog, kDefault, plat::em::limitText, 80, 0);
    plat::sendDlgItemMessage(dialog, kSpecification, plat::em::limitText, 12, 0);
    // Must run before the fields are set, or an empty directory would be shown empty.
    FillEmptyDirectories(h);
    plat::setDlgItemText(dialog, kSpecification, h.fileSpecification);
    plat::setDlgItemText(dialog, kUpload, h.uploadDirectory);
    plat::setDlgItemText(dialog, kDefault, h.defaultDirectory);
    plat::setDlgItemText(dialog, kUsersFile, h.usersFileName);
    plat::checkDlgButton(dialog, kOpenSystem, h.openSystem ? 1 : 0);
}

// A directory field read into its 80 bytes; it must be a path the directory check accepts.
bool ReadDirectory(plat::Hwnd dialog, unsigned field, char (&directory)[80]) {
    char typed[128] = {};
    plat::getDlgItemText(dialog, field, typed, sizeof directory);
    // The length is tested after the path check and against the larger buffer, so a text that does
    // not fit is refused instead of being cut by the copy below. With 80 bytes, 79 characters and
    // the NUL are the most that pass.
    if (!ISVALIDPATH(typed) || std::strlen(typed) >= sizeof directory) {
        FieldError(g_session, dialog, field, kInvalidPath);
        return false;
    }
    std::snprintf(directory, sizeof directory, "%s", typed);
    return true;
}

// Works on a local copy, so a refused field leaves h unchanged even when earlier fields were good.
// Starting from h also keeps the members that this dialog has no field for. The checks stop at the
// first failure, which has then already been reported.
bool OnOk(plat::Hwnd dialog, HostSettings& h) {
    HostSettings read = h;
    plat::getDlgItemText(dialog, kSpecification, read.fileSpecification, sizeof read.fileSpecification);
    if (!ReadDirectory(dialog, kUpload, read.uploadDirectory)) return false;
    if (!ReadDirectory(dialog, kDefault, read.defaultDirectory)) return false;
    // The 8 spare bytes let the length test below see a name that has outgrown the field.
    char name[sizeof read.usersFileName + 8] = {};
    plat::getDlgItemText(dialog, kUsersFile, name, sizeof read.usersFileName);
    if (!ISVALIDFILENAME(name, "hst") || std::strlen(name) >= sizeof read.usersFileName) {
        FieldError(g_session, dialog, kUsersFile, kInvalidUsersFile);
        return false;
    }
    std::snprintf(read.usersFileName, sizeof read.usersFileName, "%s", name);
    read.openSystem = int16_t(plat::isDlgButtonChecked(dialog, kOpenSystem));
    h = read;
    return true;
}

plat::LResult SETHOSTDLG(plat::Hwnd dialog, uint16_t message, plat::WParam wParam, plat::LParam lParam) {
    if (message == plat::wm::initDialog) {
        KeepRecordCopy(dialog, lParam);
        OnInit(dialog, *RecordCopy<HostSettings>(dialog));
        return 1;
    }
    if (message != plat::wm::command) return 0;
    switch (wParam) {
    case plat::id::ok:
        // After a refusal the dialog stays open with the typed text, and the message still counts
        // as handled.
        if (OnOk(dialog, *RecordCopy<HostSettings>(dialog))) plat::endDialog(dialog, 1);
        return 1;
    case plat::id::cancel: plat::endDialog(dialog, 0); return 1;
    case kChooseUsersFile:
        // Makes the script path the current directory before the picker opens; nothing here
        // changes it back afterwards.
        CHGDIR(g_session->pathScript);
        BrowseFileName(g_session, dialog, kUsersFile, FilePicker::HostFile);
        return 1;
    // Only the session is passed, so a users file name typed here but not yet accepted with OK is
    // not handed to the list.
    case kUserMaintenance: BrowseUsersDialog(g_session); return 1;
    default: return 0;
    }
}

} // namespace

int16_t HostSettingsDialog(Session* s, HostSettings& edited) {
    g_session = s;
    return int16_t(RunOnRecordCopy(s, s->hostSettings, kTemplate, SETHOSTDLG, edited));
}

// The settings are replaced as a whole and only on 1; after any other result edited is dropped.
void HostSettingsCommand(Session* s) {
    HostSettings edited{};
    if (HostSettingsDialog(s, edited) == 1) s->hostSettings = edited;
}
