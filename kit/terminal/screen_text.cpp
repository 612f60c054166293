/*
 * Turns a session's stored lines into text, one newline after each. ScreenText copies each line
 * into one local cell array, the scroll-back first and then the screen rows, and AppendLine writes
 * that array as characters or as colour digits. CursorLine gives the cursor position separately.
 */
#include "kit/terminal/standalone_api.h"

#include "kit/terminal/screen_buffer.h"
#include "kit/terminal/scrollback.h"
#include "platform/cp437.h"

#include <cstring>

namespace {

void AppendLine(std::string& out, const TerminalCell* cells, int count, ScreenTextKind kind) {
    static const char kHex[] = "0123456789ABCDEF";
    if (kind == ScreenTextKind::Colors) {
        for (int i = 0; i < count; ++i) {
            out += kHex[cells[i].fore & kCellColorMask];
            out += kHex[cells[i].back & kCellColorMask];
        }
    } else {
        uint8_t codes[kMaxTerminalColumns];
        for (int i = 0; i < count; ++i) codes[i] = cells[i].character;
        out += plat::cp437ToUtf8(codes, size_t(count));
    }
    out += '\n';
}

} // namespace

std::string ScreenText(Session* s, bool withScrollback, ScreenTextKind kind) {
    std::string out;
    TerminalCell cells[kMaxTerminalColumns];
    // ScrollbackSlotBack counts from the newest line, so the count runs down to give the oldest
    // first: with 3 stored lines, back 3 is the oldest and back 1 the newest.
    for (int back = withScrollback ? s->scrollbackCount : 0; back >= 1; --back)
        AppendLine(out, cells, ReadScrollbackLine(s, ScrollbackSlotBack(s, back), cells), kind);
    for (int row = 1; row <= s->bufferRows; ++row) {
        std::memcpy(cells, LineCells(LocateRow(s, row)), size_t(s->columns) * sizeof(TerminalCell));
        AppendLine(out, cells, s->columns, kind);
    }
    return out;
}

std::string CursorLine(const Session* s) {
    return "cursor " + std::to_string(s->cursorRow) + " " + std::to_string(s->cursorColumn) + "\n";
}
