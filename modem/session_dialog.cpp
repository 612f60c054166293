/*
 * Edits the current entry's title, number, logon script and protocol in a modal dialog.
 * SessionDialog keeps the Session in a file-level pointer while the dialog runs, since the dialog
 * procedure is not passed one. Opening copies the entry into the fields; OK checks the title
 * first, then reads the other fields into a copy, and replaces the entry only when nothing was
 * refused. After a refusal the dialog stays open, and Cancel leaves the entry as it was.
 */
#include "modem/session_dialog.h"

#include "dialogs/field_error.h"
#include "dialogs/file_pickers.h"
#include "dialogs/help.h"
#include "modem/directory_file.h"
#include "modem/entry_fields.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/msgbox.h"
#include "platform/window.h"

#include <cstring>
#include <string>

namespace {

constexpr unsigned kTitleEdit = 107, kNumberEdit = 108, kScriptButton = 109, kScriptEdit = 71;
constexpr unsigned kProtocolList = 61, kConfigureButton = 70, kHelpButton = 5;
constexpr uint16_t kTitleExists = 5028;

using plat::ControlKind;
constexpr uint32_t kTab = plat::ds::tabStop;

// The order matters: it is the tab order, and the ampersand key of a label moves to the next
// control that can take the focus, so a label stands directly before its field.
const plat::ControlTemplate kControls[] = {
    {ControlKind::Static, plat::kNoId, "&Title:", 6, 6, 60, 8},
    {ControlKind::Edit, kTitleEdit, "", 6, 16, 142, 12, kTab},
    {ControlKind::Static, plat::kNoId, "&Number:", 6, 34, 60, 8},
    {ControlKind::Edit, kNumberEdit, "", 6, 44, 142, 12, kTab},
    {ControlKind::PushButton, kScriptButton, "&Logon Script...", 6, 62, 66, 14, kTab},
    {ControlKind::Edit, kScriptEdit, "", 78, 63, 70, 12, kTab},
    {ControlKind::Static, plat::kNoId, "Transfer &Protocol:", 156, 6, 84, 8},
    {ControlKind::ListBox, kProtocolList, "", 156, 16, 84, 60, kTab},
    {ControlKind::PushButton, kConfigureButton, "Configure...", 156, 80, 84, 14, kTab},
    {ControlKind::PushButton, plat::id::ok, "OK", 36, 102, 50, 14, kTab | plat::ds::defaultButton},
    {ControlKind::PushButton, plat::id::cancel, "Cancel", 96, 102, 50, 14, kTab},
    {ControlKind::PushButton, kHelpButton, "&Help", 156, 102, 50, 14, kTab},
};
const plat::DialogTemplate kTemplate{"Session...", 0, 0, 246, 122, kControls};

Session* g_session = nullptr;

void onInit(plat::Hwnd dialog, const Session* s) {
    for (unsigned id : {kTitleEdit, kNumberEdit, kScriptEdit})
        plat::sendDlgItemMessage(dialog, id, plat::em::limitText, kEntryEditLimit, 0);
    const DirectoryEntry& e = s->currentEntry;
    plat::setDlgItemText(dialog, kTitleEdit, e.title);
    plat::setDlgItemText(dialog, kNumberEdit, e.phoneNumber);
    plat::setDlgItemText(dialog, kScriptEdit, e.logonScript);
    FillProtocolList(dialog, kProtocolList);
    // The protocol number serves as the list index, so the list must be filled first and in the
    // order of those numbers. Selecting by message sends no selChange, hence the direct call to
    // EnableConfigure.
    plat::sendDlgItemMessage(dialog, kProtocolList, plat::lb::setCurSel, plat::WParam(e.protocol), 0);
    EnableConfigure(dialog, kProtocolList, kConfigureButton);
}

// A new title may not be one another record of the directory file already has: the next
// Directory... would take that record for this entry.
bool namesAnotherRecord(const Session* s, const std::string& title) {
    // An unchanged title would be found in the file as this entry's own record, so it must pass
    // before the search.
    if (title.empty() || title == s->currentEntry.title) return false;
    const std::string path = DirectoryFilePath(s);
    const plat::HFile file = plat::lopen(path.c_str(), plat::FileAccess::Read);
    if (file == plat::kBadFile) return false; // no file: no other record (and none is created)
    plat::lclose(file);
    TitleIndex index;
    // When the index cannot be loaded, the title counts as new and OK is not refused for it.
    return LoadTitleIndex(path, index) && FindTitle(index, title.c_str()) >= 0;
}

bool onOk(plat::Hwnd dialog, Session* s) {
    const std::string title = FieldText(dialog, kTitleEdit);
    // CheckTitle answers 0 for an acceptable title, otherwise the number of the message FieldError
    // shows.
    if (const uint16_t refusal = CheckTitle(title)) {
        FieldError(s, dialog, kTitleEdit, refusal);
        return false;
    }
    if (namesAnotherRecord(s, title)) {
        FieldError(s, dialog, kTitleEdit, kTitleExists);
        return false;
    }
    // Working on a copy keeps currentEntry whole when ReadEntryFields refuses a field, and carries
    // over what the dialog has no field for.
    DirectoryEntry edited = s->currentEntry;
    if (!ReadEntryFields(s, dialog, kNumberEdit, kScriptEdit, kProtocolList, edited)) return false;
    // The zeros end the new title and wipe what is left of a longer old one. The copy tests no
    // length itself, so the title must be shorter than the array by now.
    std::memset(edited.title, 0, sizeof edited.title);
    std::memcpy(edited.title, title.data(), title.size());
    s->currentEntry = edited;
    return true;
}

plat::LResult SESSIONDLG(plat::Hwnd dialog, uint16_t message, plat::WParam wParam, plat::LParam lParam) {
    if (message == plat::wm::initDialog) {
        onInit(dialog, g_session);
        return 1;
    }
    if (message != plat::wm::command) return 0;
    switch (wParam) {
    case plat::id::ok:
        if (onOk(dialog, g_session)) plat::endDialog(dialog, 1);
        return 1;
    case plat::id::cancel: plat::endDialog(dialog, 0); return 1;
    case kProtocolList:
        // A list box reports several events under its id, with the kind in the high word of
        // lParam; only a new selection can change whether Configure applies.
        if (plat::hiWord(uint32_t(lParam)) == plat::lbn::selChange)
            EnableConfigure(dialog, kProtocolList, kConfigureButton);
        return 1;
    case kScriptButton: BrowseFileName(g_session, dialog, kScriptEdit, FilePicker::ScriptFile); return 1;
    case kConfigureButton: return 1; // FIXME: the ZModem and Kermit option dialogs once they exist.
    case kHelpButton: ShowHelp(dialog, 1565); return 1;
    default: return 0;
    }
}

} // namespace

int16_t SessionDialog(Session* s) {
    g_session = s;
    const int result = plat::dialogBoxIndirect(kTemplate, s->mainWindow, SESSIONDLG);
    g_session = nullptr;
    // Only a stored entry gives 1; Cancel and a dialog that could not be opened both give 0.
    return result == 1 ? 1 : 0;
}
