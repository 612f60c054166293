#pragma once
// Drawing one window row from cells: runs of equal colours in one text call each, block
// elements as filled rectangles so ANSI art has no seams, the rest of the row in the
// padding colour.

#include "kit/terminal/terminal_cell.h"
#include "platform/types.h"

void PaintRow(Session* s, plat::HDc dc, int windowRow, const TerminalCell* cells, int count);
// The background of everything that is not a cell.
plat::ColorRef PaddingColor(const Session* s);
void FillWithColor(plat::HDc dc, const plat::Rect& rect, plat::ColorRef color);
