#pragma once
// Rows of equal buttons across a bar, spread evenly: shared by the button bar and the
// function-key bar, which differ only in their spacing.

#include "platform/types.h"

#include <span>

struct RowLayout {
    int width; // the width available
    int buttonWidth;
    int buttonHeight;
    int top; // y of the first row
    int rowSpacing; // added to the button height from one row to the next
};

// Moves the buttons into rows; answers the bar's height, (button height + spacing) per row
// + 2. With no buttons, or room for none in a row, places nothing and answers one row.
int LayOutButtonRows(std::span<const plat::Hwnd> buttons, const RowLayout& layout);
