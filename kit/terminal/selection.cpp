// The selection: built as one rectangle per window row, inverted on the screen, and on
// every move only the rectangles that changed are inverted again.

#include "kit/terminal/selection.h"

#include "common/program_messages.h"
#include "kit/terminal/terminal_api.h"
#include "platform/gdi.h"
#include "platform/memory.h"
#include "platform/messages.h"
#include "platform/paint.h"
#include "platform/queue.h"
#include "platform/window.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

// Snaps a coordinate down to a multiple of the cell size (0 within the first cell).
int Snap(int value, int cell) { return value > cell ? cell * (value / cell) : 0; }

int RowOf(const Session* s, int y) { return std::clamp(y / s->lineHeight, 0, std::max(s->visibleRows - 1, 0)); }

// A point above the window stands for the start of its top row, one below it for the end
// of its bottom row; points left of the window for column 1.
plat::Point ClampToWindow(const Session* s, plat::Point p) {
    const int bottom = s->visibleRows * s->lineHeight;
    if (p.y < 0) return {0, 0};
    if (p.y >= bottom) return {32000, std::max(bottom - 1, 0)};
    return {std::max(p.x, 0), p.y};
}

// The right edge of the text in window row `row` (0-based): the cells the row shows from
// the first visible column on, none for a row without a line.
int TextRight(Session* s, int row) {
    uint8_t cells[kMaxTerminalColumns * 3];
    return s->charWidth / 2 + s->charWidth * std::max(int(EXTRACTLINE(s, 2, int16_t(row), cells)), 0);
}

void SetHasSelection(Session* s, bool has) {
    if (bool(s->hasSelection) == has) return;
    s->hasSelection = has;
    if (plat::isWindow(s->mainWindow)) plat::postMessage(s->mainWindow, um::selectionChanged, 0, 0);
}

int RectCount(const SelectionList* list) { return list->count + 1; }

void Invert(plat::HDc dc, const SelectionRect& r) {
    if (r.right > r.left && r.bottom > r.top) plat::invertRect(dc, plat::Rect{r.left, r.top, r.right, r.bottom});
}

// Inverts the rectangles of `list` that differ from their counterpart in `other`, matched
// from the first rectangle, or from the last when fromEnd.
void InvertChanged(plat::HDc dc, const SelectionList* list, const SelectionList* other, bool fromEnd) {
    const int n = RectCount(list), m = RectCount(other);
    const SelectionRect* rects = SelectionRects(list);
    const SelectionRect* others = SelectionRects(other);
    for (int i = 0; i < n; ++i) {
        const int j = fromEnd ? i + (m - n) : i;
        if (j < 0 || j >= m || !(rects[i] == others[j])) Invert(dc, rects[i]);
    }
}

void InvertAll(Session* s, const SelectionList* list) {
    const plat::HDc dc = plat::getDc(s->terminalWindow);
    const SelectionRect* rects = SelectionRects(list);
    for (int i = 0; i < RectCount(list); ++i) Invert(dc, rects[i]);
    plat::releaseDc(s->terminalWindow, dc);
}

// Builds the selection to p into the spare list, inverts what changed and makes it the shown one.
void UpdateTo(Session* s, plat::Point p) {
    s->selectionPoint[0] = int16_t(p.x);
    s->selectionPoint[1] = int16_t(p.y);
    const plat::Point anchor{s->selectionAnchor[0], s->selectionAnchor[1]};
    const bool upward = BuildSelection(s, anchor, p, s->selectionSpare);
    const plat::HDc dc = plat::getDc(s->terminalWindow);
    InvertChanged(dc, s->selectionShown, s->selectionSpare, upward);
    InvertChanged(dc, s->selectionSpare, s->selectionShown, upward);
    plat::releaseDc(s->terminalWindow, dc);
    std::swap(s->selectionShown, s->selectionSpare);
}

SelectionList* AllocateList(Session* s, int which, int capacity) {
    const uint32_t size = uint32_t(sizeof(SelectionList) + sizeof(SelectionRect) * size_t(capacity));
    s->selectionMemory[which] = plat::globalAlloc(plat::gmem::moveable | plat::gmem::zeroInit, size);
    if (s->selectionMemory[which] == plat::HGlobal::None) return nullptr;
    auto* list = static_cast<SelectionList*>(plat::globalLock(s->selectionMemory[which]));
    list->capacity = int16_t(capacity);
    return list;
}

void FreeLists(Session* s) {
    for (plat::HGlobal& block : s->selectionMemory) {
        if (block == plat::HGlobal::None) continue;
        plat::globalUnlock(block);
        plat::globalFree(block);
        block = plat::HGlobal::None;
    }
    s->selectionShown = s->selectionSpare = nullptr;
}

bool AllocateLists(Session* s) {
    const int capacity = std::max(int(s->visibleRows), 1);
    s->selectionShown = AllocateList(s, 0, capacity);
    s->selectionSpare = AllocateList(s, 1, capacity);
    if (s->selectionShown && s->selectionSpare) return true;
    FreeLists(s);
    return false;
}

} // namespace

bool BuildSelection(Session* s, plat::Point a, plat::Point b, SelectionList* list) {
    const int w = s->charWidth, h = s->lineHeight;
    SelectionRect* rects = SelectionRects(list);
    list->count = 0;
    rects[0] = SelectionRect{};
    if (w <= 0 || h <= 0 || list->capacity <= 0) {
        s->selectedChars = 0;
        SetHasSelection(s, false);
        return false;
    }
    a = ClampToWindow(s, a);
    b = ClampToWindow(s, b);
    const int rowA = RowOf(s, a.y), rowB = RowOf(s, b.y);
    const bool bFirst = rowB < rowA || (rowB == rowA && b.x < a.x);
    const plat::Point top = bFirst ? b : a, end = bFirst ? a : b;
    const int firstRow = std::min(rowA, rowB);
    const int rows = std::min(std::abs(rowA - rowB) + 1, int(list->capacity));
    int32_t chars = 0;
    for (int i = 0; i < rows; ++i) {
        SelectionRect& r = rects[i];
        const int row = firstRow + i;
        r.left = int16_t(i == 0 ? w / 2 + Snap(top.x, w) : w / 2);
        r.top = int16_t(row * h);
        r.bottom = int16_t(r.top + h);
        const int textRight = TextRight(s, row);
        const int right = i + 1 < rows ? textRight : std::min(w / 2 + Snap(end.x, w), textRight);
        r.right = int16_t(std::max(right, int(r.left)));
        chars += (r.right - r.left) / w;
    }
    list->count = int16_t(rows - 1);
    s->selectedChars = chars;
    SetHasSelection(s, chars > 0);
    return rowB < rowA && rows > 1;
}

void SelectionButtonDown(Session* s, plat::Point p) {
    if (s->selecting || s->selectionActive) {
        CLEANUPRECTQ(s);
        return;
    }
    if (!AllocateLists(s)) return;
    s->selecting = s->selectionActive = 1;
    s->selectionAnchor[0] = int16_t(p.x);
    s->selectionAnchor[1] = int16_t(p.y);
    BuildSelection(s, p, p, s->selectionSpare);
    InvertAll(s, s->selectionSpare);
    std::swap(s->selectionShown, s->selectionSpare);
    plat::setCapture(s->terminalWindow);
}

void SelectionMouseMove(Session* s, plat::Point p) {
    if (s->selecting && s->selectionActive) UpdateTo(s, p);
}

void SelectionButtonUp(Session* s, plat::Point p) {
    if (!s->selecting || !s->selectionActive) return;
    UpdateTo(s, p);
    s->selecting = 0;
    plat::releaseCapture();
}

int16_t CLEANUPRECTQ(Session* s) {
    if (s->selectionMemory[0] == plat::HGlobal::None) return 0;
    s->selectionActive = s->selecting = 0;
    if (s->selectionShown && plat::isWindow(s->terminalWindow)) InvertAll(s, s->selectionShown);
    SetHasSelection(s, false);
    s->selectedChars = 0;
    FreeLists(s);
    plat::releaseCapture();
    return 0;
}
