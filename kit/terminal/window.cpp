// The terminal window "TxtWindow": creation, its window procedure and the geometry that the
// client size, the font's cell and the settings give.

#include "platform/window.h"
#include "kit/terminal/display.h"
#include "kit/terminal/internal_error.h"
#include "kit/terminal/row_painter.h"
#include "kit/terminal/scrollback.h"
#include "kit/terminal/scrolling.h"
#include "kit/terminal/selection.h"
#include "kit/terminal/standalone_api.h"
#include "kit/terminal/terminal_api.h"
#include "kit/terminal/view.h"
#include "platform/caret.h"
#include "platform/comm.h"
#include "platform/gdi.h"
#include "platform/messages.h"
#include "platform/mouse.h"
#include "platform/paint.h"
#include "platform/resources.h"
#include "platform/scroll_bars.h"
#include "platform/snapshot.h"

#include <algorithm>
#include <string>

namespace {

constexpr const char* kClassName = "TxtWindow";

// The session pointer sits in the parent window's long 0, so callers must allow for null until the
// parent has stored it.
Session* SessionOf(plat::Hwnd hwnd) {
    return reinterpret_cast<Session*>(plat::getWindowLong(plat::getParent(hwnd), 0));
}

void FillClient(Session* s, plat::HDc dc) { FillWithColor(dc, s->clientRect.rect(), s->backColor); }

void OnSize(Session* s, plat::WParam kind, plat::LParam size) {
    // A minimised window keeps its last geometry, and a size that comes before the session holds a
    // valid window handle is passed over.
    if ((kind != plat::sizekind::restored && kind != plat::sizekind::maximized) || !plat::isWindow(s->terminalWindow))
        return;
    // The selection is in pixels of the old layout, so it goes before the geometry changes.
    CLEANUPRECTQ(s);
    SETSESSIONGEOMETRY(s, uint32_t(size));
    if (s->scrollbackIndex) PositionFromNewest(s, 1 - s->visibleRows);
    s->repaintPending = 1;
    const plat::HDc dc = plat::getDc(s->terminalWindow);
    FillClient(s, dc);
    plat::releaseDc(s->terminalWindow, dc);
    RequestFullRepaint(s);
}

void OnPaint(Session* s, plat::Hwnd hwnd) {
    FLUSHDISPLAY(s); // the paint may cover part of the window only, and then forgets every change
    plat::PaintInfo info;
    // beginPaint can send eraseBackground; inPaint makes that handler skip its fill meanwhile.
    s->inPaint = 1;
    s->paintDC = plat::beginPaint(hwnd, info);
    s->inPaint = 0;
    if (s->terminalFont != plat::HGdi::None) plat::selectObject(s->paintDC, s->terminalFont);
    CLEANUPRECTQ(s);
    s->repaintPending = 0;
    if (s->scrollbackIndex) {
        // Painting needs a write index within 0..ringSlots-1. Otherwise the error is reported and
        // no line is drawn, but the paint is still ended below.
        if (s->writeIndex < 0 || s->writeIndex >= s->ringSlots) {
            ReportInternalError(s, internal_error::paintWriteIndexOutsideRing);
        } else {
            // keep leaves the view in place except to cut it to the lines the scroll-back now
            // holds. Its answer tells SCREENPAINT the first line, and the thumb is updated after
            // it because the offset may have changed.
            SCREENPAINT(s, CALCBSOFF(s, view_op::keep, 0), 1, 0);
            SCROLLSUPPORT(kUpdateThumb, s, 0, 0);
        }
    }
    // Cleared before endPaint gives the context back, so no later drawing picks up a dead handle.
    s->paintDC = plat::HDc::None;
    plat::endPaint(hwnd, info);
}

void OnScroll(Session* s, uint16_t message, plat::WParam request, plat::LParam lParam) {
    if (!s->scrollbackIndex) return;
    CLEANUPRECTQ(s);
    const int thumb = plat::loWord(uint32_t(lParam));
    if (message == plat::wm::vScroll)
        ScrollVertically(s, uint16_t(request), thumb);
    else
        ScrollHorizontally(s, uint16_t(request), thumb);
}

// The snapshot dump lists under the terminal's window its screen's rows and the cursor, then how far the view is back in the scroll-back, the
// selected rectangles (left top right bottom, window pixels) and the caret.
void SnapshotScreen(plat::Hwnd hwnd, std::string& out) {
    Session* s = SessionOf(hwnd);
    if (!s || !s->screenBufferMemory) return;
    out += ScreenText(s, false, ScreenTextKind::Characters) + CursorLine(s);
    // Measured from the live view's base, which need not be 0: offset 6 with base -4 is 10 lines
    // back.
    out += "view " + std::to_string(s->viewOffset - s->viewBase) + " lines back\n";
    if (s->hasSelection && s->selectionShown)
        for (int i = 0; i <= s->selectionShown->count; ++i) {
            const SelectionRect& r = SelectionRects(s->selectionShown)[i];
            out += "selected " + std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right) +
                " " + std::to_string(r.bottom) + "\n";
        }
    const plat::Point caret = plat::getCaretPos(), size = plat::getCaretSize();
    out += "caret " + std::string(s->caretCreated && s->caretShown ? "shown " : "hidden ") + std::to_string(caret.x) +
        " " + std::to_string(caret.y) + " size " + std::to_string(size.x) + " " + std::to_string(size.y) + " cell " +
        std::to_string(s->charWidth) + " " + std::to_string(s->lineHeight) + "\n";
}

// Whole rows only: 410 pixels at 16 a line give 25. A line height of 0 gives no rows and avoids
// the division.
int RowsOf(int height, int lineHeight) { return lineHeight > 0 ? std::max(height / lineHeight, 0) : 0; }

// VT100, and ANSI when set so, keep a screen of their own size; the others fill the window.
bool ScreenSized(const Session* s) {
    return s->terminalSettings.terminalType == kTerminalVt100 ||
        (s->terminalSettings.terminalType == kTerminalAnsi && s->UseAnsiScrSz);
}

const char* TerminalTypeName(int16_t type) {
    switch (type) {
    case kTerminalVt100: return "VT100";
    case kTerminalTty: return "DUMB";
    default: return "ANSI";
    }
}

} // namespace

plat::Hwnd CREATETXTWINDOW(plat::Hwnd parent) {
    using namespace plat::ws;
    plat::setSnapshotDetail(kClassName, SnapshotScreen);
    return plat::createWindow(kClassName, "", child | visible | border | vScroll | hScroll, 0, 0, 0, 0, parent, 0,
                              plat::kLibraryInstance);
}

// Finds the session through the parent on each message and hands it to the handlers above; without
// a session the message takes the default path. Output held back by PROCESSDISPLAY is flushed
// before scroll and mouse handling and at the start of OnPaint.
plat::LResult TXTWINDOWWNDPROC(plat::Hwnd hwnd, uint16_t message, plat::WParam wParam, plat::LParam lParam) {
    Session* s = SessionOf(hwnd);
    if (!s) return plat::defWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
    case plat::wm::create: PROCESSCOLORFUNC(s, 0); return 0;
    case plat::wm::size: OnSize(s, wParam, lParam); return 0;
    case plat::wm::paint: OnPaint(s, hwnd); return 0;
    case plat::wm::eraseBackground:
        // The answer is 1 even when the fill is skipped, which tells the system that the
        // background needs no more erasing.
        if (!s->inPaint) FillClient(s, plat::HDc(wParam));
        return 1;
    case plat::wm::hScroll:
    case plat::wm::vScroll:
        FLUSHDISPLAY(s); // scrolling and selecting work on the drawn pixels
        OnScroll(s, message, wParam, lParam);
        return 0;
    case plat::wm::lButtonDown:
        FLUSHDISPLAY(s);
        SelectionButtonDown(s, plat::mousePosition(lParam));
        return 0;
    case plat::wm::mouseMove:
        FLUSHDISPLAY(s);
        SelectionMouseMove(s, plat::mousePosition(lParam));
        return 0;
    case plat::wm::lButtonUp:
        FLUSHDISPLAY(s);
        SelectionButtonUp(s, plat::mousePosition(lParam));
        return 0;
    default: return plat::defWindowProc(hwnd, message, wParam, lParam);
    }
}

// size has the width in its low word and the height in its high word. visibleRows must be set
// before SyncViewMetrics, which works out the view base and the vertical scroll range from it, and
// the scroll bar takes that range only afterwards.
int16_t SETSESSIONGEOMETRY(Session* s, uint32_t size) {
    const int w = plat::loWord(size), h = plat::hiWord(size);
    s->clientRect = {0, 0, w, h};
    const int rowsFit = RowsOf(h, s->lineHeight);
    const bool screenSized = ScreenSized(s);
    // With room for 30 rows, a screen-sized terminal of 24 rows shows 24, while one that fills the
    // window shows 30, up to a limit of 999.
    s->visibleRows = int16_t(screenSized ? std::min(rowsFit, int(s->bufferRows)) : std::min(rowsFit, 999));
    const int firstScrolling = screenSized ? s->marginTop : 1;
    const int lastScrolling = screenSized ? s->marginBottom : s->visibleRows;
    s->textRect = {0, 0, w, s->visibleRows * s->lineHeight};
    // Margins are 1-based and include both rows: 5 to 20 at 16 pixels a line span 64 to 320.
    s->marginRect = {0, (firstScrolling - 1) * s->lineHeight, w, lastScrolling * s->lineHeight};
    SyncViewMetrics(s, ViewSync::Update);
    if (plat::isWindow(s->terminalWindow)) {
        plat::setScrollRange(s->terminalWindow, plat::ScrollBar::Vertical, 0, s->vertScrollMax, false);
        s->shownVertScrollMax = s->vertScrollMax;
    }
    // Half a cell is kept free: at 8 pixels a column, 644 wide gives 80 columns but 640 gives 79,
    // which leaves an 80-column screen one step to scroll.
    s->visibleColumns = int16_t(s->charWidth > 0 ? std::max((w - s->charWidth / 2) / s->charWidth, 0) : 0);
    s->horzScrollMax = int16_t(std::max(0, s->columns - s->visibleColumns));
    if (plat::isWindow(s->terminalWindow))
        plat::setScrollRange(s->terminalWindow, plat::ScrollBar::Horizontal, 0, std::max(1, int(s->horzScrollMax)),
                             false);
    RequestFullRepaint(s);
    TellPortsTheTerminal(s);
    return 0;
}

// Reports the screen's own rows when the terminal is screen-sized, else the rows that fit the
// window. A size with no rows or columns, as when the line height is still 0, is not sent.
void TellPortsTheTerminal(const Session* s) {
    const int rows = ScreenSized(s) ? s->bufferRows : s->visibleRows;
    if (rows > 0 && s->columns > 0)
        plat::setCommTerminal(TerminalTypeName(s->terminalSettings.terminalType), uint16_t(rows), uint16_t(s->columns));
}
