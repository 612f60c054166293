/*
 * Places a bar's buttons in evenly spaced rows and works out the height the bar needs for them.
 */
#include "kit/bars/bar_layout.h"

#include "platform/paint.h"
#include "platform/window.h"

#include <algorithm>

int LayOutButtonRows(std::span<const plat::Hwnd> buttons, const RowLayout& l) {
    const int rowHeight = l.buttonHeight + l.rowSpacing;
    const int n = int(buttons.size());
    const int perRow = l.buttonWidth > 0 ? l.width / l.buttonWidth : 0;
    if (n == 0 || perRow == 0) return rowHeight + 2;
    const int rows = (n - 1) / perRow + 1;
    const int columns = std::min(n, perRow);
    // With width 640 and 60-pixel buttons, 4 buttons get a gap of 100 and start at x = 50; 12
    // buttons make rows of 10 with a gap of 4, starting at x = 2.
    const int gap = (l.width - l.buttonWidth * columns) / columns;
    int x = gap / 2, y = l.top;
    for (plat::Hwnd button : buttons) {
        if (x + l.buttonWidth > l.width) {
            x = gap / 2;
            y += rowHeight;
        }
        plat::moveWindow(button, x, y, l.buttonWidth, l.buttonHeight, true);
        plat::invalidateRect(button, nullptr, true);
        plat::showWindow(button, plat::ShowCommand::ShowNa);
        x += l.buttonWidth + gap;
    }
    return rowHeight * rows + 2;
}
