/*
 * Keeps the tab stops as flags in the session, indexed by 1-based column, and searches them for
 * the next stop.
 */
#include "kit/terminal/tab_stops.h"

#include <algorithm>

void ResetTabStops(Session* s) {
    for (int column = 0; column <= kMaxTerminalColumns; ++column)
        s->tabStops[column] = column >= 9 && (column - 1) % 8 == 0 ? 1 : 0;
}

void SetTabStop(Session* s, int column) {
    if (column >= 1 && column <= kMaxTerminalColumns) s->tabStops[column] = 1;
}

void ClearTabStop(Session* s, int column) {
    if (column >= 1 && column <= kMaxTerminalColumns) s->tabStops[column] = 0;
}

void ClearAllTabStops(Session* s) { std::fill(std::begin(s->tabStops), std::end(s->tabStops), uint8_t(0)); }

int NextTabStop(const Session* s, int column, int rightMargin) {
    rightMargin = std::min(rightMargin, kMaxTerminalColumns);
    // The margin itself is not searched: from column 77 with margin 80, the default stops at 73
    // and 81 are both out of reach, so the answer is 80.
    for (int c = std::max(column + 1, 1); c < rightMargin; ++c)
        if (s->tabStops[c]) return c;
    return std::max(rightMargin, 1);
}
