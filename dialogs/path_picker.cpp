// The path pickers: Paste From (an existing file), Copy To (a file created or emptied), Open
// Log (kept or emptied) and Record Script (a new script in the current directory). The user
// moves between directories by typing a directory or a pattern, or with the lists; the
// current specification (the pattern) stays in the file property meanwhile.

#include "dialogs/file_picker_dialogs.h"
#include "dialogs/file_pickers.h"

#include "dialogs/help.h"
#include "kit/util/util_api.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/messages.h"
#include "platform/msgbox.h"
#include "platform/queue.h"
#include "platform/resources.h"
#include "platform/window.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

using namespace file_picker;

namespace {

constexpr uint16_t kInvalidPath = 5010; // "Invalid Path entered."
constexpr uint16_t kInvalidFileName = 5024; // "Invalid file name entered."
constexpr uint16_t kReplaceFile = 2570; // "File already exists.  Replace file?"
constexpr uint16_t kTruncateFile = 2572; // "File already exists.  Truncate file?"
constexpr int kRecordNameLimit = 12;
constexpr unsigned kFilesOnly = plat::ddl::readWrite;
constexpr unsigned kDirectoriesOnly = plat::ddl::directory | plat::ddl::drives | plat::ddl::exclusive;

enum class Purpose { Select, Create, OpenLog, Record };

unsigned HelpContextOf(Purpose purpose) {
    switch (purpose) {
    case Purpose::Select: return 1546;
    case Purpose::Create: return 1547;
    case Purpose::OpenLog: return 1543;
    case Purpose::Record: return 1580;
    }
    return 1600;
}

std::string Specification(Session* s) {
    std::string spec = LockFileProperty(s);
    UnlockFileProperty(s);
    return spec;
}

void SetSpecification(Session* s, const std::string& spec) {
    std::snprintf(LockFileProperty(s), kFilePropertySize, "%s", spec.c_str());
    UnlockFileProperty(s);
}

// Lists pathPattern's files (changing to its directory) and, after that, the directories.
// False, with nothing changed, when its directory does not exist.
bool ListDirectory(Session* s, plat::Hwnd dialog, const std::string& pathPattern) {
    char work[4096];
    std::snprintf(work, sizeof work, "%s", pathPattern.c_str());
    if (!plat::dlgDirList(dialog, work, sizeof work, kFiles, kDirectory, kFilesOnly)) return false;
    if (std::strlen(work) >= size_t(kFilePropertySize)) return false;
    SetSpecification(s, work);
    char all[] = "*";
    if (plat::getDlgItem(dialog, kDirectories) != plat::Hwnd::None)
        plat::dlgDirList(dialog, all, sizeof all, kDirectories, 0, kDirectoriesOnly);
    plat::setDlgItemText(dialog, kName, work);
    return true;
}

bool HasWildcard(const std::string& text) { return text.find_first_of("*?") != std::string::npos; }

bool Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

bool CreateEmpty(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f) std::fclose(f);
    return f != nullptr;
}

int Ask(plat::Hwnd dialog, uint16_t question, unsigned buttons) {
    char text[128];
    plat::loadString(plat::kProgramInstance, question, text, sizeof text);
    return plat::messageBox(dialog, text, "Ostrapine", buttons | plat::mb::iconQuestion);
}

// The answer into the file property and the dialog closed; a path that does not fit is
// refused rather than cut, since a cut path names another file.
bool Answer(Session* s, plat::Hwnd dialog, const std::string& answer) {
    if (answer.size() >= size_t(kFilePropertySize)) return false;
    SetSpecification(s, answer);
    plat::endDialog(dialog, 1);
    return true;
}

std::string FullPath(const std::string& name) {
    std::error_code ec;
    return std::filesystem::absolute(name, ec).lexically_normal().string();
}

bool FinishRecord(Session* s, plat::Hwnd dialog, const std::string& typed) {
    char name[kRecordNameLimit + 8] = {};
    if (typed.size() > size_t(kRecordNameLimit + 1)) return false;
    std::snprintf(name, sizeof name, "%s", typed.c_str());
    if (!ISVALIDFILENAME(name, "osp")) return false;
    if (Exists(name) && Ask(dialog, kReplaceFile, plat::mb::okCancel) != plat::id::ok) return true;
    return CreateEmpty(name) && Answer(s, dialog, name);
}

// Answers false when the name is refused (5024); true when the dialog closed or stays open
// on the user's word.
bool Finish(Session* s, plat::Hwnd dialog, Purpose purpose, std::string name) {
    if (purpose == Purpose::Record) return FinishRecord(s, dialog, name);
    if (name.find('/') == std::string::npos) name = "./" + name;
    const std::string path = FullPath(name);
    if (path.size() >= size_t(kFilePropertySize)) return false;
    switch (purpose) {
    case Purpose::Select: return Exists(path) && Answer(s, dialog, path);
    case Purpose::Create:
        if (Exists(path) && Ask(dialog, kReplaceFile, plat::mb::okCancel) != plat::id::ok) return true;
        return CreateEmpty(path) && Answer(s, dialog, path);
    case Purpose::OpenLog:
        if (Exists(path)) {
            const int answer = Ask(dialog, kTruncateFile, plat::mb::yesNoCancel);
            if (answer == plat::id::no) return Answer(s, dialog, path);
            if (answer != plat::id::yes) return true;
        }
        return CreateEmpty(path) && Answer(s, dialog, path);
    case Purpose::Record: break;
    }
    return false;
}

// OK: a pattern or a directory moves the lists; anything else is the file.
void OnOk(Session* s, plat::Hwnd dialog, Purpose purpose) {
    std::string typed = ItemText(dialog, kName);
    const std::string spec = Specification(s);
    if (!typed.empty() && typed.back() == '/') typed += spec;
    if (HasWildcard(typed)) {
        if (!ListDirectory(s, dialog, typed)) RejectField(s, dialog, kName, kInvalidPath);
        return;
    }
    if (ListDirectory(s, dialog, typed + "/" + spec)) return;
    if (!Finish(s, dialog, purpose, typed)) RejectField(s, dialog, kName, kInvalidFileName);
}

void OnList(Session* s, plat::Hwnd dialog, unsigned list, uint16_t code) {
    char entry[4096];
    const bool directory = plat::dlgDirSelect(dialog, entry, sizeof entry, list);
    const std::string chosen = directory ? entry + Specification(s) : entry;
    if (code == plat::lbn::selChange) plat::setDlgItemText(dialog, kName, chosen.c_str());
    if (code != plat::lbn::dblClk) return;
    if (directory) {
        ListDirectory(s, dialog, chosen);
    } else {
        plat::setDlgItemText(dialog, kName, entry);
        plat::sendMessage(dialog, plat::wm::command, plat::id::ok, 0);
    }
}

plat::LResult PathPickerProc(Purpose purpose, plat::Hwnd dialog, uint16_t message, plat::WParam wParam,
                             plat::LParam lParam) {
    Session* s = CurrentSession();
    if (message == plat::wm::initDialog) {
        SetCaption(dialog, lParam);
        plat::sendDlgItemMessage(dialog, kName, plat::em::limitText,
                                 purpose == Purpose::Record ? kRecordNameLimit : kFilePropertySize - 1, 0);
        if (!ListDirectory(s, dialog, Specification(s))) ListDirectory(s, dialog, "*.*");
        EnableOkForName(dialog);
        return 1;
    }
    if (message != plat::wm::command) return 0;
    const uint16_t code = plat::hiWord(uint32_t(lParam));
    switch (wParam) {
    case plat::id::ok: OnOk(s, dialog, purpose); return 1;
    case plat::id::cancel: plat::endDialog(dialog, 0); return 1;
    case kHelp: ShowHelp(dialog, HelpContextOf(purpose)); return 1;
    case kName:
        if (code == plat::en::change) EnableOkForName(dialog);
        return 1;
    case kFiles:
    case kDirectories: OnList(s, dialog, unsigned(wParam), code); return 1;
    default: return 0;
    }
}

} // namespace

plat::LResult SELECTFILEDLG(plat::Hwnd dialog, uint16_t message, plat::WParam wParam, plat::LParam lParam) {
    return PathPickerProc(Purpose::Select, dialog, message, wParam, lParam);
}

plat::LResult CREATEFILEDLG(plat::Hwnd dialog, uint16_t message, plat::WParam wParam, plat::LParam lParam) {
    return PathPickerProc(Purpose::Create, dialog, message, wParam, lParam);
}

plat::LResult OPENLOGFILEDLG(plat::Hwnd dialog, uint16_t message, plat::WParam wParam, plat::LParam lParam) {
    return PathPickerProc(Purpose::OpenLog, dialog, message, wParam, lParam);
}

plat::LResult OPENRECFILEDLG(plat::Hwnd dialog, uint16_t message, plat::WParam wParam, plat::LParam lParam) {
    return PathPickerProc(Purpose::Record, dialog, message, wParam, lParam);
}
