// The name pickers: a bare file name of one kind (directory files, scripts, users files) in
// the directory its path setting names, and the browse routine other dialogs open them with.

#include "dialogs/file_picker_dialogs.h"
#include "dialogs/file_pickers.h"

#include "dialogs/help.h"
#include "kit/util/util_api.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/memory.h"
#include "platform/messages.h"
#include "platform/msgbox.h"
#include "platform/queue.h"
#include "platform/window.h"

#include <cstdio>
#include <cstring>

using namespace file_picker;

namespace {

constexpr int kNameLimit = 12;

// What sets one name picker apart from another: pattern fills the file list, extension goes to
// ISVALIDFILENAME, and failure is the message shown when that check refuses the name.
struct NameKind {
    const char* pattern;
    const char* extension;
    uint16_t failure; // 0: any name is taken
    unsigned helpContext;
};

// Directory files: "Directory file cannot be found or created."; users files: "User Host
// file cannot be found or created."; scripts are checked by the dialog that asked.
constexpr NameKind kDirectoryFiles{"*.dr1", "dr1", 5006, 1563};
constexpr NameKind kScriptFiles{"*.osp", "OSP", 0, 2120};
constexpr NameKind kHostFiles{"*.hst", "hst", 5036, 1563};

void ChangeTo(char* path) {
    // An empty path setting leaves the current directory as it is.
    if (path[0]) CHGDIR(path);
}

void OnOk(Session* s, plat::Hwnd dialog, const NameKind& kind, char* path) {
    // The directory changes before the check, since a bare name is taken relative to the current
    // directory.
    ChangeTo(path);
    char name[kNameLimit + 8] = {};
    // The count of 14 includes the terminator, so up to 13 characters arrive, one more than the
    // edit lets the user type.
    plat::getDlgItemText(dialog, kName, name, kNameLimit + 2);
    // Standing first, the check runs for scripts too, although with failure 0 its result does not
    // stop them.
    if (!ISVALIDFILENAME(name, kind.extension) && kind.failure) {
        RejectField(s, dialog, kName, kind.failure);
        return;
    }
    std::snprintf(LockFileProperty(s), kFilePropertySize, "%s", name);
    UnlockFileProperty(s);
    plat::endDialog(dialog, 1);
}

plat::LResult NamePickerProc(const NameKind& kind, char* path, plat::Hwnd dialog, uint16_t message, plat::WParam wParam,
                             plat::LParam lParam) {
    Session* s = CurrentSession();
    if (message == plat::wm::initDialog) {
        SetCaption(dialog, lParam);
        plat::sendDlgItemMessage(dialog, kName, plat::em::limitText, kNameLimit, 0);
        char pattern[16];
        // dlgDirList may rewrite the buffer it is given, so it gets a copy of the constant
        // pattern.
        std::snprintf(pattern, sizeof pattern, "%s", kind.pattern);
        plat::dlgDirList(dialog, pattern, sizeof pattern, kFiles, 0, plat::ddl::readWrite);
        plat::setDlgItemText(dialog, kName, LockFileProperty(s));
        UnlockFileProperty(s);
        EnableOkForName(dialog);
        return 1;
    }
    if (message != plat::wm::command) return 0;
    const uint16_t code = plat::hiWord(uint32_t(lParam));
    switch (wParam) {
    case plat::id::ok: OnOk(s, dialog, kind, path); return 1;
    case plat::id::cancel: plat::endDialog(dialog, 0); return 1;
    case kHelp: ShowHelp(dialog, kind.helpContext); return 1;
    case kName:
        if (code == plat::en::change) EnableOkForName(dialog);
        return 1;
    case kFiles:
        if (code == plat::lbn::selChange || code == plat::lbn::dblClk) {
            char entry[256];
            plat::dlgDirSelect(dialog, entry, sizeof entry, kFiles);
            plat::setDlgItemText(dialog, kName, entry);
        }
        // The name is already in the field, so a double click goes the way of the OK button, with
        // the same check; after a refusal the dialog stays open.
        if (code == plat::lbn::dblClk) plat::sendMessage(dialog, plat::wm::command, plat::id::ok, 0);
        return 1;
    default: return 0;
    }
}

} // namespace

// CurrentSession is dereferenced on every message, so this procedure may run only between
// PickFile's two SetCurrentSession calls.
plat::LResult SELDIRFILEDLG(plat::Hwnd dialog, uint16_t message, plat::WParam wParam, plat::LParam lParam) {
    return NamePickerProc(kDirectoryFiles, CurrentSession()->pathDirectory, dialog, message, wParam, lParam);
}

plat::LResult SELSCRIPTFILEDLG(plat::Hwnd dialog, uint16_t message, plat::WParam wParam, plat::LParam lParam) {
    return NamePickerProc(kScriptFiles, CurrentSession()->pathScript, dialog, message, wParam, lParam);
}

// Users files are looked for under the script path, the same setting the script picker uses.
plat::LResult SELHOSTFILEDLG(plat::Hwnd dialog, uint16_t message, plat::WParam wParam, plat::LParam lParam) {
    return NamePickerProc(kHostFiles, CurrentSession()->pathScript, dialog, message, wParam, lParam);
}
