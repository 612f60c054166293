/*
 * Takes text out of the terminal, either the whole buffer to the clipboard or the selection to a
 * file. CopyAll gathers the lines in one string and passes it to PutOnClipboard. CopyToCommand
 * only gets a path; CopySelectionTo fetches the selection, converts it through DesktopText and
 * writes it in one call. The selection is removed last, so that a failure at an earlier step
 * leaves it for another try.
 */
#include "app/copy_commands.h"

#include "app/buffer_lines.h"
#include "app/selection_copy.h"
#include "dialogs/file_pickers.h"
#include "kit/terminal/terminal_api.h"
#include "platform/clipboard.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/memory.h"
#include "platform/msgbox.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* kCopyToCaption = "Copy To...";

// Hands text (with its NUL) to the clipboard, which owns the block from then on.
void PutOnClipboard(Session* s, const std::string& text) {
    const plat::HGlobal block = plat::globalAlloc(plat::gmem::moveable, uint32_t(text.size() + 1));
    if (block == plat::HGlobal::None) {
        plat::messageBeep(0);
        return;
    }
    std::memcpy(plat::globalLock(block), text.c_str(), text.size() + 1);
    plat::globalUnlock(block);
    if (!plat::openClipboard(s->mainWindow)) {
        // The clipboard has not taken the block yet, so it is still ours to free.
        plat::globalFree(block);
        return;
    }
    plat::emptyClipboard();
    plat::setClipboardData(plat::cf::text, block);
    plat::closeClipboard();
}

// Cells' characters as the desktop's text: each line converted, its CR LF kept as line end
// (in the terminal font CR and LF are pictographs).
std::string DesktopText(std::string_view cp437) {
    std::string text;
    for (;;) {
        // "AB\r\nCD" gives end 2: "AB" is converted, 4 characters are dropped, and the next round
        // finds no line end and returns after "CD". Text that ends in CR LF has an empty last
        // round.
        const size_t end = cp437.find("\r\n");
        const std::string_view line = cp437.substr(0, end);
        text += plat::cp437ToUtf8(reinterpret_cast<const uint8_t*>(line.data()), line.size());
        if (end == std::string_view::npos) return text;
        text += "\r\n";
        cp437.remove_prefix(end + 2);
    }
}

void SayCannotWrite(Session* s, const char* path, int error) {
    char text[400];
    std::snprintf(text, sizeof text, "The selected text could not be written to %s (%s).", path, std::strerror(error));
    plat::messageBox(s->mainWindow, text, kCopyToCaption, plat::mb::ok | plat::mb::iconExclamation);
}

} // namespace

void CopyAll(Session* s) {
    s->commandBusy = 1;
    std::string text;
    ForEachBufferLine(s, [&text](std::span<const uint8_t> cells) {
        text += CellCharacters(cells);
        text += "\r\n";
        return true;
    });
    // Even a blank line adds CR LF, so an empty string means there were no lines, and the
    // clipboard keeps what it had.
    if (!text.empty()) PutOnClipboard(s, text);
    s->abortRequested = 0;
    s->commandBusy = 0;
}

bool CopySelectionTo(Session* s, const char* path) {
    const int32_t size = SelectionTextSize(s);
    if (size <= 0 || path == nullptr) return false;
    std::vector<char> cp437(size_t(size), '\0');
    const int32_t length = SelectionText(s, cp437.data(), size);
    // The length counts a final NUL, which is left out here: 6 gives 5 characters. Without the
    // max, a length of 0 would become a huge size.
    std::string text = DesktopText(std::string_view(cp437.data(), size_t(std::max(length - 1, 0))));
    text += '\0';
    // Cleared so that the reason shown comes from the calls below and not from an older failure.
    errno = 0;
    const plat::HFile file = plat::lcreat(path);
    if (file == plat::kBadFile) {
        SayCannotWrite(s, path, errno);
        return false;
    }
    const bool written = plat::lwrite(file, text.data(), uint32_t(text.size())) == int32_t(text.size());
    // Kept before lclose can change errno; a short write that sets no errno is reported as a full
    // disk.
    const int error = errno ? errno : ENOSPC;
    const bool closed = plat::lclose(file) == 0;
    if (!written || !closed) {
        SayCannotWrite(s, path, written ? errno : error);
        return false;
    }
    CLEANUPRECTQ(s);
    return true;
}

void CopyToCommand(Session* s) {
    char path[kFilePropertySize];
    if (PickFile(s, FilePicker::CopyTo, "*.*", path, sizeof path) == 1) CopySelectionTo(s, path);
}
