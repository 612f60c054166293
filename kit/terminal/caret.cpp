// CARETSUPPORT: the caret on the cursor's cell in the chosen shape. The platform caret is
// visible exactly while caretShown is set and caretDeferred is not, so hides and shows
// stay balanced.

#include "kit/terminal/terminal_api.h"

#include "platform/caret.h"
#include "platform/system.h"
#include "platform/window.h"

namespace {

int BorderWidth() { return plat::getSystemMetrics(plat::SystemMetric::CxBorder); }

bool MainWindowMinimised(const Session* s) { return plat::isIconic(s->mainWindow); }

bool CaretVisible(const Session* s) { return s->caretShown && !s->caretDeferred; }

int16_t Destroy(Session* s) {
    if (!s->caretCreated) return -1;
    if (CaretVisible(s)) plat::hideCaret(s->terminalWindow);
    plat::destroyCaret();
    s->caretCreated = s->caretShown = s->caretDeferred = 0;
    return 0;
}

// The shape's size even while DEC mode 25 hides the caret: a caret made while hidden must
// still show once the host enables it again.
int16_t Create(Session* s) {
    if (MainWindowMinimised(s) || s->caretCreated || !plat::isWindow(s->terminalWindow)) return -1;
    int width = s->charWidth, height = s->lineHeight;
    if (s->terminalSettings.caretType == kCaretUnderline) height = BorderWidth();
    if (s->terminalSettings.caretType == kCaretBar) width = BorderWidth();
    if (!plat::createCaret(s->terminalWindow, width, height)) return -1;
    s->caretCreated = 1;
    s->caretShown = s->caretDeferred = 0;
    return 0;
}

// On the cursor's cell of the window: hidden while the view shows other lines or the
// window is scrolled right past the cursor's column.
int16_t Position(Session* s) {
    if (!s->caretCreated) return -1;
    if (CaretVisible(s)) plat::hideCaret(s->terminalWindow);
    s->caretShown = s->caretDeferred = 0;
    const int column = s->paintColumn - s->horzScrollPos;
    const int row = s->paintRow + s->viewOffset - s->viewBase;
    if (column <= 0 || column > s->visibleColumns + 1 || row < 1 || row > s->visibleRows) return 0;
    int y = (row - 1) * s->lineHeight + s->textRect.top;
    if (s->terminalSettings.caretType == kCaretUnderline) y += s->lineHeight - BorderWidth();
    plat::setCaretPos(column * s->charWidth - s->charWidth / 2, y);
    s->caretShown = 1;
    if (s->caretEnabled)
        plat::showCaret(s->terminalWindow);
    else
        s->caretDeferred = 1;
    return 0;
}

int16_t Show(Session* s) {
    if (MainWindowMinimised(s)) return -1;
    if (!s->caretCreated) return 0;
    if (!s->caretShown && !s->caretEnabled) {
        s->caretShown = s->caretDeferred = 1;
        return 0;
    }
    return Position(s);
}

int16_t Hide(Session* s) {
    if (!s->caretCreated || !s->caretShown) return 0;
    if (!s->caretDeferred) plat::hideCaret(s->terminalWindow);
    s->caretShown = s->caretDeferred = 0;
    return 0;
}

} // namespace

int16_t CARETSUPPORT(int16_t code, Session* s, int16_t, int16_t, int16_t) {
    switch (code) {
    case caret_op::destroy: return Destroy(s);
    case caret_op::create: return Create(s);
    case caret_op::show: return Show(s);
    case caret_op::hide: return Hide(s);
    case caret_op::position: return Position(s);
    default: return 0;
    }
}
