/*
 * Holds which window has the keyboard focus, which is active and which has captured the mouse, in
 * three variables shared by all the functions here. A change of focus or activation is stored
 * first and announced afterwards, to the loser and then the gainer, so handlers that ask already
 * see the new state.
 */
#include "platform/core/lifecycle.h"
#include "platform/core/surface.h"
#include "platform/core/window_record.h"
#include "platform/messages.h"
#include "platform/queue.h"
#include "platform/window.h"

namespace plat {

namespace {

Hwnd g_focus = Hwnd::None;
Hwnd g_active = Hwnd::None;
Hwnd g_capture = Hwnd::None;

} // namespace

Hwnd setFocus(Hwnd hwnd) {
    Hwnd old = g_focus;
    if (hwnd == old) return old;
    if (hwnd != Hwnd::None && (!isWindow(hwnd) || !isWindowEnabled(hwnd))) return old;
    g_focus = hwnd;
    if (isWindow(old)) sendMessage(old, wm::killFocus, WParam(hwnd), 0);
    // The kill-focus handler may itself move the focus. The nested call has then announced its own
    // window, and announcing hwnd here would contradict it.
    if (g_focus == hwnd && hwnd != Hwnd::None) {
        if (WindowRecord* w = windowRecord(hwnd); w && w->client) w->client->setFocus(Qt::OtherFocusReason);
        sendMessage(hwnd, wm::setFocus, WParam(old), 0);
    }
    return old;
}

Hwnd getFocus() { return g_focus; }

Hwnd getActiveWindow() { return g_active; }

void activateWindow(Hwnd hwnd) {
    if (g_active != hwnd) {
        Hwnd old = g_active;
        g_active = hwnd;
        if (isWindow(old)) sendMessage(old, wm::activate, 0, WParam(hwnd));
        sendMessage(hwnd, wm::activate, 1, WParam(old));
        if (WindowRecord* w = windowRecord(hwnd); w && w->frame) w->frame->activateWindow();
    }
    // A focus already inside this top-level window stays where it is.
    if (isWindow(hwnd) && topLevelOf(g_focus) != hwnd) setFocus(hwnd);
}

Hwnd setCapture(Hwnd hwnd) {
    Hwnd old = g_capture;
    g_capture = isWindow(hwnd) ? hwnd : Hwnd::None;
    return old;
}

void releaseCapture() { g_capture = Hwnd::None; }

Hwnd getCapture() { return g_capture; }

void forgetFocusOf(Hwnd hwnd) {
    if (g_capture == hwnd) g_capture = Hwnd::None;
    if (g_focus != Hwnd::None && (g_focus == hwnd || !isWindow(g_focus))) {
        g_focus = Hwnd::None;
        sendMessage(hwnd, wm::killFocus, 0, 0);
    }
    if (g_active == hwnd) g_active = Hwnd::None;
}

} // namespace plat
