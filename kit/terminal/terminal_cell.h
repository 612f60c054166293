#pragma once
// The unit of the screen buffer and the scroll-back: one character cell of three bytes, and
// the layout of one screen line record (a small header, then the row's cells).

#include "common/session.h"

#include <cstdint>

struct TerminalCell {
    uint8_t fore; // colour index 0..15 in the low nibble, attribute bits above
    uint8_t back; // colour index 0..15
    uint8_t character; // CP437 code of the terminal font
};
static_assert(sizeof(TerminalCell) == 3);

// Attribute bits kept above the colour index in TerminalCell::fore.
inline constexpr uint8_t kCellColorMask = 0x0F;
inline constexpr uint8_t kCellUnderline = 0x10;

// The header of a screen line record; the cells follow it.
struct ScreenLineHeader {
    int16_t next; // record index of the row below; -1 for the last row
    int16_t used; // leading cells that belong to the line's content
    int16_t doubleWidth; // 1 after DECDWL/DECDHL: only the left half of the columns is used
};
static_assert(sizeof(ScreenLineHeader) == 6);

inline uint8_t* LineRecord(Session* s, int index) {
    return s->screenBufferMemory + size_t(index) * size_t(s->lineRecordSize);
}
inline ScreenLineHeader* LineHeader(uint8_t* record) { return reinterpret_cast<ScreenLineHeader*>(record); }
inline TerminalCell* LineCells(uint8_t* record) {
    return reinterpret_cast<TerminalCell*>(record + sizeof(ScreenLineHeader));
}
