/*
 * Answers questions about windows from their records and changes a few fields, such as the enabled
 * state and the control id. Functions that take a handle look it up first, and a handle without a
 * record gives an empty or neutral answer, not an error. A child's rectangle is relative to its
 * parent's client area, so screen positions come from walking up the parent chain. Sibling and
 * top-level searches follow creation order.
 */
#include "platform/window.h"

#include "platform/core/lifecycle.h"
#include "platform/core/window_geometry.h"
#include "platform/messages.h"
#include "platform/queue.h"
#include "platform/system.h"

#include <algorithm>

namespace plat {

Rect getClientRect(Hwnd hwnd) {
    WindowRecord* w = windowRecord(hwnd);
    if (!w) return Rect{};
    // A minimised top-level window is its icon.
    if (w->topLevel() && w->iconic)
        return Rect{0, 0, getSystemMetrics(SystemMetric::CxIcon), getSystemMetrics(SystemMetric::CyIcon)};
    QSize s = clientSizeOf(*w);
    return Rect{0, 0, s.width(), s.height()};
}

Rect getWindowRect(Hwnd hwnd) {
    WindowRecord* w = windowRecord(hwnd);
    if (!w) return Rect{};
    Point origin{w->rect.left, w->rect.top};
    // The conversion starts at the parent because rect is already in the parent's client
    // coordinates; starting at hwnd would add the window's own offset twice.
    if (!w->topLevel()) {
        origin = clientToScreen(w->parent, origin);
    }
    return Rect{origin.x, origin.y, origin.x + w->rect.width(), origin.y + w->rect.height()};
}

Point clientToScreen(Hwnd hwnd, Point p) {
    // A child at (10, 20) with a border of 1, in a borderless top-level window at (100, 50), takes
    // (0, 0) to (11, 21) and then to (111, 71).
    for (WindowRecord* w = windowRecord(hwnd); w; w = windowRecord(w->parent)) {
        int b = borderWidth(*w);
        p.x += w->rect.left + b;
        p.y += w->rect.top + b;
    }
    return p;
}

Point screenToClient(Hwnd hwnd, Point p) {
    // The conversion is a pure shift, so the screen position of the client origin is enough to
    // undo it.
    Point origin = clientToScreen(hwnd, Point{0, 0});
    return Point{p.x - origin.x, p.y - origin.y};
}

bool isWindow(Hwnd hwnd) { return windowRecord(hwnd) != nullptr; }

bool isWindowVisible(Hwnd hwnd) {
    for (WindowRecord* w = windowRecord(hwnd); w; w = windowRecord(w->parent))
        if (!w->visible) return false;
    // An unknown handle skips the loop, so it has to become false here.
    return windowRecord(hwnd) != nullptr;
}

bool isWindowEnabled(Hwnd hwnd) {
    WindowRecord* w = windowRecord(hwnd);
    return w && w->enabled;
}

bool isIconic(Hwnd hwnd) {
    WindowRecord* w = windowRecord(hwnd);
    return w && w->iconic;
}

bool isZoomed(Hwnd hwnd) {
    WindowRecord* w = windowRecord(hwnd);
    return w && w->zoomed;
}

bool enableWindow(Hwnd hwnd, bool enable) {
    WindowRecord* w = windowRecord(hwnd);
    if (!w) return false;
    bool wasDisabled = !w->enabled;
    // The flag and the style bit change before the focus is dropped and wm::enable is sent, so the
    // handler sees the new state. A call that changes nothing sends nothing.
    if (w->enabled != enable) {
        w->enabled = enable;
        if (enable)
            w->style &= ~ws::disabled;
        else
            w->style |= ws::disabled;
        if (!enable) forgetFocusOf(hwnd);
        sendMessage(hwnd, wm::enable, enable, 0);
    }
    return wasDisabled;
}

Hwnd getParent(Hwnd hwnd) {
    WindowRecord* w = windowRecord(hwnd);
    return w ? w->parent : Hwnd::None;
}

Hwnd getFirstChild(Hwnd hwnd) {
    WindowRecord* w = windowRecord(hwnd);
    return w && !w->children.empty() ? w->children.front() : Hwnd::None;
}

Hwnd getNextSibling(Hwnd hwnd) {
    WindowRecord* w = windowRecord(hwnd);
    if (!w) return Hwnd::None;
    std::vector<Hwnd> siblings;
    // A top-level window has no parent record, so its siblings are picked out of all live windows.
    if (WindowRecord* p = windowRecord(w->parent)) {
        siblings = p->children;
    } else {
        for (Hwnd h : liveWindows())
            if (windowRecord(h)->topLevel()) siblings.push_back(h);
    }
    auto it = std::find(siblings.begin(), siblings.end(), hwnd);
    return it != siblings.end() && it + 1 != siblings.end() ? *(it + 1) : Hwnd::None;
}

Hwnd getFirstTopLevel() {
    for (Hwnd h : liveWindows())
        if (windowRecord(h)->topLevel()) return h;
    return Hwnd::None;
}

Hwnd getDlgItem(Hwnd parent, unsigned id) {
    WindowRecord* p = windowRecord(parent);
    if (!p) return Hwnd::None;
    // Searches direct children only, and the first match wins when ids repeat. Handles in children
    // must still have records, as the lookup result is used directly.
    for (Hwnd c : p->children)
        if (windowRecord(c)->id == id) return c;
    return Hwnd::None;
}

unsigned getDlgCtrlId(Hwnd hwnd) {
    WindowRecord* w = windowRecord(hwnd);
    return w ? w->id : 0;
}

unsigned setDlgCtrlId(Hwnd hwnd, unsigned id) {
    WindowRecord* w = windowRecord(hwnd);
    if (!w) return 0;
    const unsigned old = w->id;
    w->id = id;
    return old;
}

uint32_t getWindowStyle(Hwnd hwnd) {
    WindowRecord* w = windowRecord(hwnd);
    return w ? w->style : 0;
}

HInstance getWindowInstance(Hwnd hwnd) {
    WindowRecord* w = windowRecord(hwnd);
    return w ? w->instance : HInstance::None;
}

} // namespace plat
