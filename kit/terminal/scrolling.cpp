// VKKEY, SCROLLSUPPORT and the scroll bars: the view moves a line, a window or to either end
// of the scroll-back, and a column left or right. Movements past either end beep and change
// nothing. The window is redrawn from the stores by DrawChangedRows, which scrolls the pixels
// that stay and draws the rows uncovered.

#include "kit/terminal/scrolling.h"

#include "common/program_messages.h"
#include "kit/terminal/display.h"
#include "kit/terminal/terminal_api.h"
#include "kit/terminal/view.h"
#include "kit/util/util_api.h"
#include "platform/keyboard.h"
#include "platform/messages.h"
#include "platform/paint.h"
#include "platform/queue.h"
#include "platform/scroll_bars.h"
#include "platform/window.h"

#include <algorithm>

namespace {

void Beep(Session* s) { GENERATESOUND(s, 1); }

bool AtOldestLine(const Session* s) { return s->viewOffset >= s->scrollbackCount; }

// The view n lines above the live view, drawn, with the thumb and the caret following it.
void ShowFrom(Session* s, int n) {
    // The clamp keeps n within int16_t and turns a move past the live view into the live view
    // itself. This comes before the thumb update, which works from viewOffset.
    CALCBSOFF(s, 15, int16_t(std::clamp(n, 0, 32000)));
    if (HasTerminalWindow(s)) DrawChangedRows(s);
    SCROLLSUPPORT(kUpdateThumb, s, 0, 0);
    CARETSUPPORT(caret_op::show, s, 0, 0, 0);
}

// viewBase is the viewOffset of the live view and need not be 0: with viewBase -4 and viewOffset 6
// the view is 10 lines up.
int LinesAboveLive(const Session* s) { return s->viewOffset - s->viewBase; }

void LineUp(Session* s) {
    if (AtOldestLine(s))
        Beep(s);
    else
        ShowFrom(s, LinesAboveLive(s) + 1);
}

void LineDown(Session* s) {
    if (ViewIsLive(s))
        Beep(s);
    else
        ShowFrom(s, LinesAboveLive(s) - 1);
}

// With an empty scroll-back only the screen rows above a short window are left: one line at a time.
void PageUp(Session* s) {
    if (AtOldestLine(s))
        Beep(s);
    else
        ShowFrom(s, LinesAboveLive(s) + (s->scrollbackCount == 0 ? 1 : std::max(int(s->visibleRows), 1)));
}

// A page is at least one line, so the view moves even when no full row is visible. Overshoot is
// left to ShowFrom: 5 lines up less a page of 20 is -15, which it clamps to 0.
void PageDown(Session* s) {
    if (ViewIsLive(s))
        Beep(s);
    else
        ShowFrom(s, LinesAboveLive(s) - std::max(int(s->visibleRows), 1));
}

// Subtracting viewBase converts the offset of the oldest line into lines above the live view: 100
// stored lines with viewBase -4 give 104.
void Home(Session* s) {
    if (AtOldestLine(s))
        Beep(s);
    else
        ShowFrom(s, s->scrollbackCount - s->viewBase);
}

void End(Session* s) {
    if (ViewIsLive(s))
        Beep(s);
    else
        ShowFrom(s, 0);
}

// The position is kept within 0 and horzScrollMax and is stored even without a window. The whole
// text area is invalidated because every column shifts, and the caret is shown again to follow it.
void SetHorizontalPosition(Session* s, int position) {
    s->horzScrollPos = int16_t(std::clamp(position, 0, int(s->horzScrollMax)));
    if (!plat::isWindow(s->terminalWindow)) return;
    plat::setScrollPos(s->terminalWindow, plat::ScrollBar::Horizontal, s->horzScrollPos, true);
    const plat::Rect text = s->textRect.rect();
    plat::invalidateRect(s->terminalWindow, &text, false);
    CARETSUPPORT(caret_op::show, s, 0, 0, 0);
}

void ColumnLeft(Session* s) {
    if (s->horzScrollPos > 0)
        SetHorizontalPosition(s, s->horzScrollPos - 1);
    else
        Beep(s);
}

void ColumnRight(Session* s) {
    if (s->horzScrollPos < s->horzScrollMax)
        SetHorizontalPosition(s, s->horzScrollPos + 1);
    else
        Beep(s);
}

// Clear Buffer: an empty window, scroll-back and screen.
void ClearBuffer(Session* s) {
    CARETSUPPORT(caret_op::hide, s, 0, 0, 0);
    CLEARSCR(s);
    BUFMGR(3, s, 0, nullptr);
    BLKSCRMGR(3, s, 0, 0);
    SyncViewMetrics(s, ViewSync::Reset);
    s->horzScrollPos = 0;
    if (s->bufferHasData) {
        // The flag drops before the message is posted, so clearing an already empty buffer again
        // does not notify the main window twice.
        s->bufferHasData = 0;
        if (plat::isWindow(s->mainWindow)) plat::postMessage(s->mainWindow, um::bufferCleared, 0, 0);
    }
    if (plat::isWindow(s->terminalWindow)) plat::setScrollPos(s->terminalWindow, plat::ScrollBar::Horizontal, 0, true);
    SCROLLSUPPORT(kUpdateThumb, s, 0, 0);
    CARETSUPPORT(caret_op::show, s, 0, 0, 0);
}

// The interpreter's colours, which drawing the view may change, as they were.
struct SavedColours {
    // Restoring in the destructor covers each way out of VKKEY, so a key that redraws old lines
    // can't change the colours in which the next received text is written.
    explicit SavedColours(Session* s)
        : session(s), text(s->textColor), back(s->backColor), fore(s->foreIndex), backIndex(s->backIndex),
          intensity(s->intensity) {}
    ~SavedColours() {
        session->textColor = text;
        session->backColor = back;
        session->foreIndex = fore;
        session->backIndex = backIndex;
        session->intensity = intensity;
    }
    Session* session;
    plat::ColorRef text, back;
    uint8_t fore, backIndex;
    int16_t intensity;
};

// The range test relies on the key codes from pageUp to down being consecutive; they are the eight
// movement keys that VKKEY handles.
bool MovesTheView(int16_t key) {
    return key == vkkey::clearBuffer || (key >= plat::vk::pageUp && key <= plat::vk::down);
}

} // namespace

// Does nothing until both the screen and the scroll-back exist. The result is 0 except for the
// sixteen codes from f1 on, which are handed back to the caller unhandled.
uint32_t VKKEY(Session* s, int16_t key) {
    if (!s->screenBufferMemory || !s->scrollbackIndex) return 0;
    SavedColours saved(s);
    // The selection is inverted at fixed window positions, so it has to be removed before the text
    // moves beneath it.
    if (MovesTheView(key)) CLEANUPRECTQ(s);
    switch (key) {
    case vkkey::clearBuffer: ClearBuffer(s); break;
    case plat::vk::pageUp: PageUp(s); break;
    case plat::vk::pageDown: PageDown(s); break;
    case plat::vk::end: End(s); break;
    case plat::vk::home: Home(s); break;
    case plat::vk::left: ColumnLeft(s); break;
    case plat::vk::up: LineUp(s); break;
    case plat::vk::right: ColumnRight(s); break;
    case plat::vk::down: LineDown(s); break;
    default:
        if (key >= plat::vk::f1 && key <= plat::vk::f1 + 15) return uint16_t(key);
        break;
    }
    return 0;
}

int16_t SCROLLSUPPORT(int16_t code, Session* s, int16_t, int16_t) {
    if (code != kUpdateThumb || !plat::isWindow(s->terminalWindow)) return 0;
    // The thumb is 0 at the oldest line and grows toward the live view: 100 stored lines with
    // viewOffset 30 give 70. It is set only when it differs, which spares the bar a needless
    // redraw.
    const int thumb = s->scrollbackCount - s->viewOffset;
    if (plat::getScrollPos(s->terminalWindow, plat::ScrollBar::Vertical) != thumb)
        plat::setScrollPos(s->terminalWindow, plat::ScrollBar::Vertical, thumb, true);
    return 0;
}

void ScrollVertically(Session* s, uint16_t request, int thumb) {
    switch (request) {
    case plat::sb::lineUp: VKKEY(s, plat::vk::up); break;
    case plat::sb::lineDown: VKKEY(s, plat::vk::down); break;
    case plat::sb::pageUp: VKKEY(s, plat::vk::pageUp); break;
    case plat::sb::pageDown: VKKEY(s, plat::vk::pageDown); break;
    case plat::sb::thumbPosition: {
        // The reverse of the thumb calculation in SCROLLSUPPORT: thumb 70 of 100 lines gives
        // offset 30. The clamp holds it between the live view and the oldest line, and taking off
        // viewBase gives the lines above live that ShowFrom expects.
        const int offset = std::clamp(s->scrollbackCount - thumb, int(s->viewBase), int(s->scrollbackCount));
        ShowFrom(s, offset - s->viewBase);
        break;
    }
    default: break;
    }
}

// Page requests move a single column, just as line requests do, and go through VKKEY so that they
// beep at the edges.
void ScrollHorizontally(Session* s, uint16_t request, int thumb) {
    switch (request) {
    case plat::sb::lineUp:
    case plat::sb::pageUp: VKKEY(s, plat::vk::left); break;
    case plat::sb::lineDown:
    case plat::sb::pageDown: VKKEY(s, plat::vk::right); break;
    case plat::sb::thumbPosition: SetHorizontalPosition(s, thumb); break;
    default: break;
    }
}
