#pragma once
// The terminal's lines as cells: the rows the view shows, and the whole buffer (the
// scroll-back from its oldest line, then the screen's used rows), read through the library's
// stores. A cell is three bytes: foreground, background, character (code page 437).

#include "common/session.h"

#include <functional>
#include <span>
#include <string>

inline constexpr int kCellBytes = 3;

// Called with each line's cells; answers false to stop.
using LineVisitor = std::function<bool(std::span<const uint8_t> cells)>;

// The characters of the cells.
std::string CellCharacters(std::span<const uint8_t> cells);

// The rows of the view from window row 0, as shown (scrolled back or to the side); stops at
// the first window row that shows no line.
void ForEachViewRow(Session* s, const LineVisitor& visit);
// Every line of the buffer, oldest first, empty ones included.
void ForEachBufferLine(Session* s, const LineVisitor& visit);
