/*
 * Lets the user give a script file name to each of ten buttons, by typing or through the file
 * picker. The entry point copies the Session's names into a record, the dialog procedure shows and
 * edits that copy, and OK reads the ten fields back. Each name is checked in turn, and the first
 * bad one keeps the dialog open with nothing stored. The Session is not written here: the caller
 * receives the new names in edited.
 */
#include "dialogs/field_error.h"
#include "dialogs/file_pickers.h"
#include "dialogs/help.h"
#include "dialogs/key_button_dialogs.h"
#include "dialogs/record_copy.h"
#include "kit/util/util_api.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/msgbox.h"

#include <array>
#include <cstring>
#include <string>

namespace {

// Opens the file and closes it at once, so a file that exists but may not be read counts as
// missing.
bool Readable(const std::string& path) {
    const plat::HFile file = plat::lopen(path.c_str(), plat::FileAccess::Read);
    if (file == plat::kBadFile) return false;
    plat::lclose(file);
    return true;
}

// The array is wrapped in a struct so that it can be assigned whole and serve as the Record of the
// copy templates.
struct Names {
    ScriptButtonNames names;
};

// Button i has id 20 + i and its edit 30 + i. SCRIPTSDLG relies on this pairing, and ten buttons
// just fill the gap between the two ranges.
constexpr unsigned kFirstButton = 20, kFirstEdit = 30, kButtons = 10, kHelpButton = 5;
constexpr int kNameLimit = 12;
constexpr uint16_t kNotFoundMessage = 5008;
constexpr const char* kLabels[kButtons] = {"Script &1...", "Script &2...", "Script &3...", "Script &4...",
                                           "Script &5...", "Script &6...", "Script &7...", "Script &8...",
                                           "Script &9...", "Script 1&0..."};

using plat::ControlKind;

// Lays out two columns of five rows, then the three closing buttons, 23 controls in all. For i =
// 7, x is 126 and y is 8 + 18 * 2 = 44, with ids 27 and 37.
constexpr auto kControls = [] {
    std::array<plat::ControlTemplate, 2 * kButtons + 3> c{};
    for (unsigned i = 0; i < kButtons; ++i) {
        const int x = i < 5 ? 6 : 126, y = 8 + 18 * int(i % 5);
        c[2 * i] = {ControlKind::PushButton, kFirstButton + i, kLabels[i], x, y, 50, 14, plat::ds::tabStop};
        c[2 * i + 1] = {ControlKind::Edit, kFirstEdit + i, "", x + 54, y + 1, 60, 12, plat::ds::tabStop};
    }
    c[2 * kButtons] = {
        ControlKind::PushButton, plat::id::ok, "OK", 56, 102, 44, 14, plat::ds::defaultButton | plat::ds::tabStop};
    c[2 * kButtons + 1] = {ControlKind::PushButton, plat::id::cancel, "Cancel", 106, 102, 44, 14, plat::ds::tabStop};
    c[2 * kButtons + 2] = {ControlKind::PushButton, kHelpButton, "&Help", 156, 102, 44, 14, plat::ds::tabStop};
    return c;
}();

const plat::DialogTemplate kTemplate{"Configure Scripts...", 0, 0, 246, 122, kControls};

// Gives the checks the script path and the owner for error messages; null outside ScriptsDialog.
Session* g_session = nullptr;

// A name is kept when it is empty, a valid script name (".OSP" added to one without an
// extension) or a file that can be read in the script path; a tilde is refused always.
bool Acceptable(char (&name)[kNameLimit + 6]) {
    // An empty field is valid and leaves its button without a script.
    if (!name[0]) return true;
    if (std::strchr(name, '~')) return false;
    // Can lengthen name in place, which is why the buffer has 18 bytes: 12 typed characters, four
    // for the extension and the terminator still fit.
    if (ISVALIDFILENAME(name, "OSP")) return true;
    const std::string path = std::string(g_session->pathScript) + "/" + name;
    // The script path is tried first, then the name by itself, which covers a full or relative
    // path.
    return Readable(path) || Readable(name);
}

// Collects into a local record, so n changes only when all ten names have passed.
bool Read(plat::Hwnd dialog, Names& n) {
    Names read{};
    for (unsigned i = 0; i < kButtons; ++i) {
        char name[kNameLimit + 6] = {};
        plat::getDlgItemText(dialog, kFirstEdit + i, name, kNameLimit + 1);
        // The length is tested after Acceptable because an added extension may have made the name
        // too long for its slot, which must also hold the terminator.
        if (!Acceptable(name) || std::strlen(name) >= sizeof read.names[i]) {
            FieldError(g_session, dialog, kFirstEdit + i, kNotFoundMessage);
            return false;
        }
        // Copied without the terminator, which the zeroed record already supplies.
        std::memcpy(read.names[i], name, std::strlen(name));
    }
    n = read;
    return true;
}

plat::LResult SCRIPTSDLG(plat::Hwnd dialog, uint16_t message, plat::WParam wParam, plat::LParam lParam) {
    if (message == plat::wm::initDialog) {
        KeepRecordCopy(dialog, lParam);
        const RecordCopy<Names> n(dialog);
        for (unsigned i = 0; i < kButtons; ++i) {
            plat::sendDlgItemMessage(dialog, kFirstEdit + i, plat::em::limitText, kNameLimit, 0);
            char name[sizeof n->names[i] + 1] = {};
            std::memcpy(name, n->names[i], sizeof n->names[i]);
            plat::setDlgItemText(dialog, kFirstEdit + i, name);
        }
        return 1;
    }
    if (message != plat::wm::command) return 0;
    if (wParam >= kFirstButton && wParam < kFirstButton + kButtons) {
        // The click on button 23 fills edit 33; the chosen name is checked only on OK.
        BrowseFileName(g_session, dialog, kFirstEdit + unsigned(wParam - kFirstButton), FilePicker::ScriptFile);
        return 1;
    }
    switch (wParam) {
    case plat::id::ok:
        if (Read(dialog, *RecordCopy<Names>(dialog))) plat::endDialog(dialog, 1);
        return 1;
    case plat::id::cancel: plat::endDialog(dialog, 0); return 1;
    case kHelpButton: ShowHelp(dialog, 1566); return 1;
    default: return 0;
    }
}

} // namespace

// edited is written only after OK, so after Cancel the caller's array is as it was.
int16_t ScriptsDialog(Session* s, ScriptButtonNames& edited) {
    g_session = s;
    Names names{}, result{};
    std::memcpy(names.names, s->scriptButtonName, sizeof names.names);
    const int answer = RunOnRecordCopy(s, names, kTemplate, SCRIPTSDLG, result);
    g_session = nullptr;
    if (answer == 1) std::memcpy(edited, result.names, sizeof result.names);
    return answer == 1 ? 1 : 0;
}
