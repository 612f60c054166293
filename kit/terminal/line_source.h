#pragma once
// The cells of one line of the joined sequence (scroll-back oldest to newest, then the
// screen), as drawing and EXTRACTLINE read them.

#include "kit/terminal/terminal_cell.h"

#include <cstdint>

struct JoinedLine {
    bool exists = false;
    bool onScreen = false;
    int screenRow = 0; // 1..bufferRows when onScreen
    int used = 0; // cells of content
};

// Joined line numbers: screen row r is linesScrolledOff + r; the newest scroll-back line is
// linesScrolledOff. Copies the line's cells (all columns for a screen row, the stored cells
// for a scroll-back line) into cells, which has room for kMaxTerminalColumns.
JoinedLine ReadJoinedLine(Session* s, int32_t line, TerminalCell* cells);
