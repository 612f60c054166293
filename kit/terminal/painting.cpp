/*
 * Brings the terminal window into line with the stores. An output block changes only the stores
 * and marks rows; BeginTerminalOutput takes a drawing context into paintDC, and EndTerminalOutput
 * draws or defers before releasing it. DrawChangedRows compares the view's top line with
 * drawnTopLine, scrolls the pixels by the difference and paints what is new or marked.
 * ForgetChanges then records that the window matches, so it must run only after the whole view has
 * been brought up to date.
 */
#include "kit/terminal/display.h"

#include "kit/terminal/internal_error.h"
#include "kit/terminal/line_source.h"
#include "kit/terminal/row_painter.h"
#include "kit/terminal/screen_buffer.h"
#include "kit/terminal/scrollback.h"
#include "kit/terminal/terminal_api.h"
#include "kit/terminal/view.h"
#include "platform/gdi.h"
#include "platform/paint.h"
#include "platform/scroll_bars.h"
#include "platform/system.h"
#include "platform/window.h"

#include <algorithm>
#include <cstring>

namespace {

// While data keeps arriving the window is drawn at most once a frame.
constexpr uint32_t kFrameMs = 20;

// A context for the duration of one routine, unless the block being shown holds one.
class TerminalDc {
public:
    // A borrowed context already has the font selected by BeginTerminalOutput and stays open for
    // its owner; only a context taken here is restored and released in the destructor.
    explicit TerminalDc(Session* s) : m_session(s), m_own(s->paintDC == plat::HDc::None) {
        m_dc = m_own ? plat::getDc(s->terminalWindow) : s->paintDC;
        if (m_own && s->terminalFont != plat::HGdi::None) m_oldFont = plat::selectObject(m_dc, s->terminalFont);
    }
    ~TerminalDc() {
        if (!m_own) return;
        if (m_oldFont != plat::HGdi::None) plat::selectObject(m_dc, m_oldFont);
        plat::releaseDc(m_session->terminalWindow, m_dc);
    }
    TerminalDc(const TerminalDc&) = delete;
    TerminalDc& operator=(const TerminalDc&) = delete;
    plat::HDc dc() const { return m_dc; }

private:
    Session* m_session;
    bool m_own;
    plat::HDc m_dc = plat::HDc::None;
    plat::HGdi m_oldFont = plat::HGdi::None;
};

void PaintJoinedLine(Session* s, plat::HDc dc, int windowRow, int32_t line) {
    TerminalCell cells[kMaxTerminalColumns];
    const JoinedLine joined = ReadJoinedLine(s, line, cells);
    // A screen row is painted over all columns, a scroll-back line over its stored cells, and a
    // line that does not exist with a count of 0.
    const int count = !joined.exists ? 0 : joined.onScreen ? s->columns : joined.used;
    PaintRow(s, dc, windowRow, cells, count);
}

void ApplyVerticalScrollRange(Session* s) {
    if (s->shownVertScrollMax == s->vertScrollMax) return;
    s->shownVertScrollMax = s->vertScrollMax;
    plat::setScrollRange(s->terminalWindow, plat::ScrollBar::Vertical, 0, s->vertScrollMax, false);
}

bool LineNeedsDrawing(const Session* s, int32_t line) {
    const int32_t row = line - s->linesScrolledOff;
    // Screen rows carry individual marks. Lines already in the scroll-back share one starting
    // line: everything from dirtyScrolledFrom onward is drawn, and 0 means none.
    if (row >= 1) return row <= kMaxScreenRows && s->rowDirty[row];
    return s->dirtyScrolledFrom != 0 && line >= s->dirtyScrolledFrom;
}

// More data waits and the last draw is less than a frame old: this block's changes wait.
bool DrawingWaits(const Session* s) { return s->outputContinues && plat::tickCount() - s->lastDrawTick < kFrameMs; }

void DrawChangesAndThumb(Session* s) {
    DrawChangedRows(s);
    ApplyVerticalScrollRange(s);
    SCROLLSUPPORT(kUpdateThumb, s, 0, 0);
}

void ForgetChanges(Session* s, int32_t top) {
    std::memset(s->rowDirty, 0, sizeof s->rowDirty);
    s->dirtyScrolledFrom = 0;
    s->fullRepaintPending = 0;
    s->drawnTopLine = top;
    s->drawDeferred = 0;
    s->lastDrawTick = plat::tickCount();
}

} // namespace

bool HasTerminalWindow(const Session* s) {
    return s->terminalWindow != plat::Hwnd::None && plat::isWindow(s->terminalWindow) && s->lineHeight > 0 &&
        s->charWidth > 0;
}

void BeginTerminalOutput(Session* s) {
    s->ownsPaintDC = 0;
    // Output drawn over inverted cells would be garbled when the selection is removed.
    if (s->selectionActive) CLEANUPRECTQ(s);
    // A context that is already present belongs to someone else, so ownsPaintDC stays 0 and
    // EndTerminalOutput leaves it open.
    if (!HasTerminalWindow(s) || s->paintDC != plat::HDc::None) return;
    s->paintDC = plat::getDc(s->terminalWindow);
    s->ownsPaintDC = 1;
    if (s->terminalFont != plat::HGdi::None) plat::selectObject(s->paintDC, s->terminalFont);
}

void EndTerminalOutput(Session* s) {
    if (!HasTerminalWindow(s)) return;
    // With the last draw at tick 1000 and more output waiting, a block ending at 1015 is deferred
    // and one ending at 1020 is drawn. Deferring skips ForgetChanges, so the marks add up for the
    // later draw.
    if (DrawingWaits(s))
        s->drawDeferred = 1;
    else
        DrawChangesAndThumb(s);
    if (s->ownsPaintDC) {
        plat::releaseDc(s->terminalWindow, s->paintDC);
        s->paintDC = plat::HDc::None;
        s->ownsPaintDC = 0;
    }
}

void DrawChangedRows(Session* s) {
    if (!HasTerminalWindow(s) || s->visibleRows <= 0) return;
    const int32_t top = TopLine(s);
    const int32_t shift = top - s->drawnTopLine;
    const int rows = s->visibleRows;
    TerminalDc dc(s);
    // Pixels can be reused only when the view moved down by less than its own height; otherwise
    // every row is painted.
    if (s->fullRepaintPending || s->repaintPending || shift < 0 || shift >= rows) {
        for (int w = 1; w <= rows; ++w) PaintJoinedLine(s, dc.dc(), w, top + w - 1);
        ForgetChanges(s, top);
        return;
    }
    if (shift > 0) {
        const plat::Rect text = s->textRect.rect();
        plat::scrollWindow(s->terminalWindow, 0, -int(shift) * s->lineHeight, &text, &text);
        // Scrolling invalidates the strip it uncovers. The loop below paints that strip, so it is
        // validated here to avoid a second paint.
        plat::validateRect(s->terminalWindow, &text);
    }
    for (int w = 1; w <= rows; ++w) {
        const int32_t line = top + w - 1;
        // With 24 rows, drawnTopLine 101 and a new top of 104, shift is 3: window rows 22 to 24
        // are newly uncovered and always painted, the others only if marked.
        if (w > rows - shift || LineNeedsDrawing(s, line)) PaintJoinedLine(s, dc.dc(), w, line);
    }
    ForgetChanges(s, top);
}

int16_t FLUSHDISPLAY(Session* s) {
    if (s->drawDeferred && HasTerminalWindow(s)) DrawChangesAndThumb(s);
    return 0;
}

void RequestFullRepaint(Session* s) { s->fullRepaintPending = 1; }

int16_t SuspendCaret(Session* s) {
    CARETSUPPORT(caret_op::hide, s, 0, 0, 0);
    const int16_t created = s->caretCreated;
    // Cleared after the hide and put back by ResumeCaret before the show, so the caller must hand
    // the returned value back.
    s->caretCreated = 0;
    return created;
}

void ResumeCaret(Session* s, int16_t created) {
    s->caretCreated = created;
    CARETSUPPORT(caret_op::show, s, 0, 0, 0);
}

void LayOutAgain(Session* s) {
    if (HasTerminalWindow(s))
        SETSESSIONGEOMETRY(s, plat::makeLong(uint16_t(s->clientRect.width()), uint16_t(s->clientRect.height())));
}

int16_t SCREENPAINT(Session* s, int16_t firstLine, int16_t firstRow, int16_t rowLimit) {
    if (!HasTerminalWindow(s)) return 0;
    if (firstLine > s->ringSlots) {
        ReportInternalError(s, internal_error::paintLineOutsideRing);
        return 0;
    }
    // Rows from firstRow to the window's bottom: 24 visible rows and firstRow 20 give 5. A
    // rowLimit of 0 or less sets no limit.
    int rows = std::max(s->visibleRows - firstRow + 1, 0);
    if (rowLimit > 0) rows = std::min(rows, int(rowLimit));
    const int32_t first =
        firstLine <= 0 ? s->linesScrolledOff + 1 - firstLine : s->linesScrolledOff + 1 - SlotsToWrite(s, firstLine - 1);
    TerminalDc dc(s);
    for (int i = 0; i < rows; ++i) PaintJoinedLine(s, dc.dc(), firstRow + i, first + i);
    // A partial paint must keep the marks, since rows outside it may still be out of date.
    if (firstRow == 1 && rows == s->visibleRows) ForgetChanges(s, first);
    s->paintRow = int16_t(CursorWindowRow(s));
    s->paintColumn = s->cursorColumn;
    return 0;
}

int16_t CLEARSCR(Session* s) {
    if (HasTerminalWindow(s)) {
        TerminalDc dc(s);
        FillWithColor(dc.dc(), s->clientRect.rect(), s->backColor);
        // A pending repaint still needs its invalid area, so validation is left out then.
        if (!s->repaintPending) plat::validateRect(s->terminalWindow, nullptr);
    }
    RequestFullRepaint(s);
    s->paintColumn = s->paintRow = s->paintRowHigh = s->usedRows = 1;
    return 0;
}

int16_t SCREENUP(Session* s) {
    if (!s->screenBufferMemory) return 0;
    // Must come first: the row count depends on usedRows, which CLEARSCR sets back to 1, and on
    // contents that the initialisation replaces.
    ScrollIntoScrollback(s, std::max(int(s->usedRows), int(s->cursorRowHigh)));
    InitialiseScreenBuffer(s);
    CLEARSCR(s);
    SyncViewMetrics(s, ViewSync::Reset);
    // Inside an output block paintDC is set and the draw is left to the block's end; elsewhere it
    // happens at once.
    if (s->paintDC == plat::HDc::None) DrawChangedRows(s);
    return 0;
}

int16_t CALCBSOFF(Session* s, int16_t code, int16_t n) { return CalcViewOffset(s, code, n); }

// Live output and large blocks alike are drawn once, at the end of the block, from the
// stores: a pixel scroll by the lines the view moved and the rows that changed. The thumb
// follows at the draw (EndTerminalOutput). While outputContinues is set, blocks within a
// frame of the last draw are only stored; FLUSHDISPLAY or a later block draws them.
int16_t PROCESSDISPLAY(Session* s, const uint8_t* data, int length) { return PROCESSDATA(s, data, length); }
