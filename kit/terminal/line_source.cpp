/*
 * Fetches a line's cells from the screen buffer when its row number is 1 or more, otherwise from
 * the scroll-back.
 */
#include "kit/terminal/line_source.h"

#include "kit/terminal/screen_buffer.h"
#include "kit/terminal/scrollback.h"

#include <algorithm>
#include <cstring>

JoinedLine ReadJoinedLine(Session* s, int32_t line, TerminalCell* cells) {
    JoinedLine out;
    const int32_t row = line - s->linesScrolledOff;
    if (row >= 1) {
        uint8_t* record = LocateRow(s, int(row));
        if (!record) return out;
        std::memcpy(cells, LineCells(record), size_t(s->columns) * sizeof(TerminalCell));
        out.exists = out.onScreen = true;
        out.screenRow = int(row);
        out.used = std::clamp(int(LineHeader(record)->used), 0, int(s->columns));
        return out;
    }
    const int slot = ScrollbackSlotBack(s, int(1 - row));
    if (slot < 0) return out;
    out.used = std::max(ReadScrollbackLine(s, slot, cells), 0);
    out.exists = true;
    return out;
}
