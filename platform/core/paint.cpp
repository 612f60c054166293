#include "platform/paint.h"

#include "platform/core/caret_overlay.h"
#include "platform/core/dc_record.h"
#include "platform/core/device_pixels.h"
#include "platform/core/queue_sources.h"
#include "platform/core/window_record.h"
#include "platform/messages.h"
#include "platform/queue.h"
#include "platform/system.h"
#include "platform/window.h"

#include <cmath>
#include <cstring>

namespace plat {

namespace {

QRect toQRect(const Rect& r) { return QRect(r.left, r.top, r.width(), r.height()); }
Rect toRect(const QRect& r) { return Rect{r.left(), r.top(), r.right() + 1, r.bottom() + 1}; }

QRect clientArea(Hwnd hwnd) { return toQRect(getClientRect(hwnd)); }

// Moves the pixels that land in target by (dx, dy) within the image, row by row in the
// order that never reads a row already overwritten.
void movePixels(QImage& image, const QRect& target, int dx, int dy) {
    const size_t bytes = size_t(target.width()) * sizeof(uint32_t);
    auto moveRow = [&](int y) {
        auto* to = reinterpret_cast<uint32_t*>(image.scanLine(y)) + target.left();
        auto* from = reinterpret_cast<const uint32_t*>(image.constScanLine(y - dy)) + (target.left() - dx);
        std::memmove(to, from, bytes);
    };
    if (dy > 0)
        for (int y = target.bottom(); y >= target.top(); --y) moveRow(y);
    else
        for (int y = target.top(); y <= target.bottom(); ++y) moveRow(y);
}

} // namespace

void invalidateRect(Hwnd hwnd, const Rect* rect, bool erase) {
    WindowRecord* w = windowRecord(hwnd);
    if (!w) return;
    QRect area = rect ? toQRect(*rect).intersected(clientArea(hwnd)) : clientArea(hwnd);
    if (area.isEmpty()) return;
    w->invalid |= area;
    w->eraseAsked = w->eraseAsked || erase;
}

void validateRect(Hwnd hwnd, const Rect* rect) {
    WindowRecord* w = windowRecord(hwnd);
    if (!w) return;
    if (rect)
        w->invalid -= toQRect(*rect);
    else
        w->invalid = QRegion();
    if (w->invalid.isEmpty()) w->eraseAsked = false;
}

bool getUpdateRect(Hwnd hwnd, Rect& rect) {
    WindowRecord* w = windowRecord(hwnd);
    if (!w || w->invalid.isEmpty()) {
        rect = Rect{};
        return false;
    }
    rect = toRect(w->invalid.boundingRect());
    return true;
}

HDc beginPaint(Hwnd hwnd, PaintInfo& info) {
    info = PaintInfo{};
    WindowRecord* w = windowRecord(hwnd);
    if (!w) return HDc::None;
    QRegion area = w->invalid;
    bool erase = w->eraseAsked;
    w->invalid = QRegion();
    w->eraseAsked = false;
    DcRecord record{DcRecord::Kind::Window, hwnd, area, {}, {}};
    info.dc = newDc(std::move(record));
    info.paint = toRect(area.boundingRect());
    if (area.isEmpty()) info.paint = Rect{};
    if (erase) info.erase = sendMessage(hwnd, wm::eraseBackground, WParam(info.dc), 0) == 0;
    return info.dc;
}

void endPaint(Hwnd, const PaintInfo& info) { deleteDcRecord(info.dc); }

void scrollWindow(Hwnd hwnd, int dx, int dy, const Rect* scroll, const Rect* clip) {
    WindowRecord* w = windowRecord(hwnd);
    QImage* image = backingImage(hwnd);
    if (!w || !image || (dx == 0 && dy == 0)) return;
    QRect client = clientArea(hwnd);
    QRect area = (scroll ? toQRect(*scroll) : client).intersected(client);
    QRect bounds = (clip ? toQRect(*clip) : client).intersected(client);
    QRect moved = area.translated(dx, dy).intersected(area).intersected(bounds).intersected(logicalRect(*image));
    // The pixels move as they are when the shift is whole device pixels; otherwise (a
    // fractional screen ratio) the area is drawn afresh.
    const double ratio = image->devicePixelRatio();
    const double deviceDx = dx * ratio, deviceDy = dy * ratio;
    if (deviceDx != std::round(deviceDx) || deviceDy != std::round(deviceDy)) moved = QRect();
    if (!moved.isEmpty()) movePixels(*image, devicePixels(*image, moved), int(deviceDx), int(deviceDy));
    // The invalid area inside the scrolled part moves with the pixels.
    QRegion inside = w->invalid.intersected(area);
    w->invalid = (w->invalid - area) | (inside.translated(dx, dy).intersected(bounds));
    QRegion uncovered = QRegion(area.intersected(bounds)) - QRegion(moved);
    if (!uncovered.isEmpty()) {
        w->invalid |= uncovered;
        w->eraseAsked = true;
    }
    showBackingChange(hwnd, area.intersected(bounds));
}

bool needsPaint(Hwnd hwnd) {
    WindowRecord* w = windowRecord(hwnd);
    return w && !w->invalid.isEmpty() && isWindowVisible(hwnd);
}

// A minimised window with a class icon is asked to paint its icon; without one it paints
// its (icon-sized) client, which the desktop then shows as the icon.
bool nextPaintMessage(Message& msg) {
    for (Hwnd h : liveWindows()) {
        WindowRecord* w = windowRecord(h);
        if (!w->invalid.isEmpty() && isWindowVisible(h)) {
            bool icon = w->topLevel() && w->iconic && getClassIcon(h) != HIcon::None;
            msg = Message{h, icon ? wm::paintIcon : wm::paint, 0, 0, tickCount(), Point{}};
            return true;
        }
    }
    return false;
}

} // namespace plat
