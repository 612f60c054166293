#include "kit/terminal/view.h"

#include "kit/terminal/scrollback.h"
#include "kit/terminal/terminal_api.h"

#include <algorithm>

namespace {

// How far the live view's top lies above screen row 1: negative when the window is shorter
// than the used rows (their bottom is shown), positive when it is taller than the screen
// and the newest scroll-back lines fill its top.
int LiveViewBase(const Session* s) {
    const int used = std::min(int(s->cursorRowHigh) + int(s->scrolledSinceClear), 32000);
    const int rows = s->bufferRows;
    const int visible = s->visibleRows;
    if (visible <= 0) return 0; // no window laid out: the view is the screen
    int base = 0;
    if (used < rows)
        base = visible < used ? visible - used : 0;
    else
        base = std::min(used, visible) - rows;
    return std::min(base, int(s->scrollbackCount));
}

} // namespace

void SyncViewMetrics(Session* s, ViewSync mode) {
    if (mode == ViewSync::Reset) {
        s->cursorRowHigh = 1;
        s->paintRowHigh = 1;
    }
    s->cursorRowHigh = std::max(s->cursorRowHigh, s->cursorRow);
    s->usedRows = s->cursorRowHigh;
    const bool live = ViewIsLive(s);
    s->viewBase = int16_t(LiveViewBase(s));
    UpdateVerticalScrollRange(s);
    if (live || mode == ViewSync::Reset) CalcViewOffset(s, view_op::linesAbove, 0);
    s->paintRow = int16_t(CursorWindowRow(s));
    s->paintColumn = s->cursorColumn;
    s->paintRowHigh = std::max(s->paintRowHigh, s->paintRow);
}

void UpdateVerticalScrollRange(Session* s) {
    const int above = std::max(1, s->scrollbackCount - s->viewBase);
    if (above != s->vertScrollMax) s->vertScrollMax = int16_t(s->bufferHasData ? above : 1);
}

int16_t CalcViewOffset(Session* s, int16_t code, int16_t n) {
    if (code == view_op::linesAbove)
        s->viewOffset = int16_t(std::max(s->viewBase + n, int(s->viewBase)));
    else if (code != view_op::keep)
        return 0;
    s->viewOffset = int16_t(std::min(s->viewOffset, s->scrollbackCount));
    if (s->viewOffset <= 0) {
        if (s->viewOffset > s->viewBase) return s->viewOffset;
        s->viewOffset = s->viewBase;
        if (s->scrollbackIndex) PositionFromNewest(s, -1);
        return s->viewBase;
    }
    PositionFromNewest(s, -s->viewOffset);
    s->viewOffset = int16_t(SlotsToWrite(s, s->readIndex));
    return int16_t(s->readIndex + 1);
}

int32_t TopLine(const Session* s) { return s->linesScrolledOff + 1 - s->viewOffset; }

int CursorWindowRow(const Session* s) { return s->cursorRow + s->viewBase; }

bool ViewIsLive(const Session* s) { return s->viewOffset == s->viewBase; }
