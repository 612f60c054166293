/*
 * Keeps the program's single caret and blinks it. All state sits in g_caret, and a change to it is
 * followed by a request to show the caret's rectangle again; paintCaretOverlay then draws the
 * caret or leaves it out as the state says. A new caret starts hidden at the origin, so
 * createCaret is followed by setCaretPos and showCaret.
 */
#include "platform/caret.h"

#include "platform/core/caret_overlay.h"
#include "platform/core/lifecycle.h"
#include "platform/core/window_record.h"

#include <QPainter>
#include <QTimer>

namespace plat {

namespace {

constexpr int kBlinkMs = 530;

struct Caret {
    Hwnd owner = Hwnd::None;
    int width = 0;
    int height = 0;
    QPoint pos;
    // Drawn only at 0. Hides add up: a hideCaret on a new caret makes 2, and two showCaret calls
    // are then needed.
    int hideCount = 1; // created hidden
    bool blinkOn = true;
};

Caret g_caret;

QRect caretRect() { return QRect(g_caret.pos, QSize(g_caret.width, g_caret.height)); }

void refresh() { showBackingChange(g_caret.owner, caretRect()); }

// The blink runs on a toolkit timer of its own, never through the program's queue.
QTimer& blinkTimer() {
    static QTimer* timer = [] {
        auto* t = new QTimer;
        QObject::connect(t, &QTimer::timeout, [] {
            g_caret.blinkOn = !g_caret.blinkOn;
            refresh();
        });
        return t;
    }();
    return *timer;
}

void updateBlink() {
    if (g_caret.owner != Hwnd::None && g_caret.hideCount == 0) {
        // Restarting in the lit phase makes the caret visible at once instead of up to one
        // interval later.
        g_caret.blinkOn = true;
        blinkTimer().start(kBlinkMs);
    } else {
        blinkTimer().stop();
    }
    refresh();
}

} // namespace

bool createCaret(Hwnd hwnd, int width, int height) {
    if (!windowRecord(hwnd)) return false;
    destroyCaret();
    g_caret = Caret{hwnd, std::max(width, 0), std::max(height, 0), QPoint(), 1, true};
    return true;
}

bool destroyCaret() {
    if (g_caret.owner == Hwnd::None) return false;
    // Has to come before the reset, which wipes the owner and rectangle that refresh reads.
    refresh();
    g_caret = Caret{};
    blinkTimer().stop();
    return true;
}

bool setCaretPos(int x, int y) {
    if (g_caret.owner == Hwnd::None) return false;
    // The old place is refreshed before the move and the new one after it, or a stale caret would
    // stay behind.
    refresh();
    g_caret.pos = QPoint(x, y);
    g_caret.blinkOn = true;
    refresh();
    return true;
}

Point getCaretPos() { return Point{g_caret.pos.x(), g_caret.pos.y()}; }

Point getCaretSize() { return Point{g_caret.width, g_caret.height}; }

bool hideCaret(Hwnd hwnd) {
    if (g_caret.owner == Hwnd::None || (hwnd != Hwnd::None && hwnd != g_caret.owner)) return false;
    ++g_caret.hideCount;
    updateBlink();
    return true;
}

bool showCaret(Hwnd hwnd) {
    if (g_caret.owner == Hwnd::None || (hwnd != Hwnd::None && hwnd != g_caret.owner) || g_caret.hideCount == 0)
        return false;
    --g_caret.hideCount;
    updateBlink();
    return true;
}

void paintCaretOverlay(Hwnd hwnd, QPainter& painter) {
    if (hwnd != g_caret.owner || g_caret.hideCount > 0 || !g_caret.blinkOn || g_caret.width <= 0 || g_caret.height <= 0)
        return;
    // XOR with white inverts what lies beneath, so the caret shows on both black and white.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.fillRect(caretRect(), Qt::white);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void forgetCaretOf(Hwnd hwnd) {
    if (g_caret.owner == hwnd) destroyCaret();
}

} // namespace plat
