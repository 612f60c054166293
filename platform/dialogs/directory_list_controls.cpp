// Directory lists in a dialog's list box and static: filling them from the file system
// and reading the chosen entry back.
#include "platform/dialog.h"

#include "platform/controls.h"
#include "platform/dialogs/directory_list.h"
#include "platform/queue.h"
#include "platform/window.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

namespace plat {
namespace {

// Copies at most size - 1 characters so the terminator fits: with size 4, "notes" becomes "not". A
// null buffer or a size of zero or less is left alone.
void copyOut(const std::string& text, char* out, int size) {
    if (out == nullptr || size <= 0) {
        return;
    }
    size_t n = std::min(text.size(), size_t(size - 1));
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
}

// The list is emptied first, so a refill replaces the old entries instead of adding to them.
void fillList(Hwnd list, const std::string& pattern, unsigned attributes) {
    bool exclusive = (attributes & ddl::exclusive) != 0;
    bool directories = (attributes & ddl::directory) != 0;
    sendMessage(list, lb::resetContent, 0, 0);
    for (const std::string& entry : directoryEntries(pattern, !exclusive, directories)) {
        sendMessage(list, lb::addString, 0, LParam(entry.c_str()));
    }
}

} // namespace

bool dlgDirList(Hwnd dialog, char* pathPattern, int size, unsigned listId, unsigned staticId, unsigned attributes) {
    if (pathPattern == nullptr || size <= 0) {
        return false;
    }
    // strnlen stops at size, so a buffer filled to the end without a terminator is not read past.
    PathPattern parts = splitPathPattern(std::string(pathPattern, strnlen(pathPattern, size_t(size))));
    // directoryEntries and current_path both work on the process's current directory, so the
    // change must come before them. If it fails, neither the buffer nor the controls have been
    // touched.
    if (!parts.directory.empty() && ::chdir(parts.directory.c_str()) != 0) {
        return false;
    }
    copyOut(parts.pattern, pathPattern, size);
    if (Hwnd list = listId ? getDlgItem(dialog, listId) : Hwnd::None; list != Hwnd::None) {
        fillList(list, parts.pattern, attributes);
    }
    if (staticId) {
        std::error_code ec;
        setDlgItemText(dialog, staticId, std::filesystem::current_path(ec).string().c_str());
    }
    return true;
}

bool dlgDirSelect(Hwnd dialog, char* out, int size, unsigned listId) {
    Hwnd list = getDlgItem(dialog, listId);
    // A missing list and a list without a selection both carry kListError down to the one failure
    // branch.
    LResult index = list == Hwnd::None ? kListError : sendMessage(list, lb::getCurSel, 0, 0);
    LResult length = index == kListError ? kListError : sendMessage(list, lb::getTextLen, WParam(index), 0);
    if (length == kListError) {
        copyOut("", out, size);
        return false;
    }
    // One byte more than the text leaves room for a terminator; the resize below cuts it off
    // again.
    std::string entry(size_t(length) + 1, '\0');
    sendMessage(list, lb::getText, WParam(index), LParam(entry.data()));
    entry.resize(size_t(length));
    std::string directory = directoryOfEntry(entry);
    // "[src]" gives "src/" and true, "a.txt" stays as it is and gives false. splitPathPattern
    // reads the trailing slash as naming a directory.
    copyOut(directory.empty() ? entry : directory + "/", out, size);
    return !directory.empty();
}

} // namespace plat
