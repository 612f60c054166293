/*
 * Holds the window records behind their handles, with a parallel list of handles in creation
 * order. Creation and removal must update both together, because code that walks liveWindows uses
 * the records without testing for nullptr. The rest finds the handle behind a widget, climbs to
 * the top-level window and passes drawing on the backing image to the screen.
 */
#include "platform/core/device_pixels.h"
#include "platform/core/window_record.h"

#include "platform/core/frame.h"
#include "platform/core/handle_table.h"
#include "platform/core/surface.h"
#include "platform/window.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QStyle>

#include <vector>

namespace plat {

namespace {

HandleTable<Hwnd, WindowRecord>& table() {
    static HandleTable<Hwnd, WindowRecord> windows;
    return windows;
}
std::vector<Hwnd>& creationOrder() {
    static std::vector<Hwnd> order;
    return order;
}

} // namespace

WindowRecord* newWindowRecord() {
    Hwnd hwnd = table().add();
    WindowRecord* w = table().find(hwnd);
    if (!w) return nullptr;
    w->hwnd = hwnd;
    creationOrder().push_back(hwnd);
    return w;
}

void deleteWindowRecord(Hwnd hwnd) {
    auto& order = creationOrder();
    // The parent's children list is not touched here, so the handle has to be taken out of it
    // elsewhere.
    std::erase(order, hwnd);
    table().remove(hwnd);
}

WindowRecord* windowRecord(Hwnd hwnd) { return table().find(hwnd); }

Hwnd hwndOfWidget(const QWidget* widget) {
    for (; widget; widget = widget->parentWidget()) {
        // Both casts come before the isWindow test, since the frame of a top-level window is
        // itself a Qt window.
        if (auto* s = dynamic_cast<const Surface*>(widget)) return s->hwnd();
        if (auto* f = dynamic_cast<const Frame*>(widget)) return f->hwnd();
        if (widget->isWindow()) break; // a window of its own (a message box, say) is not one of ours
    }
    return Hwnd::None;
}

// Returns a copy, so a caller may create or destroy windows during its walk, but handles in the
// copy can then be dead.
std::vector<Hwnd> liveWindows() { return creationOrder(); }

Hwnd topLevelOf(Hwnd hwnd) {
    // An unknown handle comes back unchanged.
    for (WindowRecord* w = windowRecord(hwnd); w && !w->topLevel(); w = windowRecord(hwnd)) hwnd = w->parent;
    return hwnd;
}

int borderWidth(const WindowRecord& w) {
    bool child = (w.style & ws::child) != 0;
    return child && (w.style & (ws::border | ws::dlgFrame | ws::thickFrame)) ? 1 : 0;
}

int scrollBarExtent() { return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent); }

QImage* backingImage(Hwnd hwnd) {
    WindowRecord* w = windowRecord(hwnd);
    return w && w->client ? &w->client->image() : nullptr;
}

void showBackingChange(Hwnd hwnd, const QRect& area) {
    WindowRecord* w = windowRecord(hwnd);
    if (!w || !w->client) return;
    ++w->drawings;
    w->client->update(area);
    // What a minimised window without a class icon draws is its icon on the desktop.
    if (w->topLevel() && w->iconic && w->frame && getClassIcon(hwnd) == HIcon::None) {
        // The client rectangle of a minimised top-level window is icon-sized and starts at 0, so
        // right and bottom serve as width and height.
        Rect icon = getClientRect(hwnd);
        const QImage& image = w->client->image();
        w->frame->setWindowIcon(
            QIcon(QPixmap::fromImage(image.copy(devicePixels(image, QRect(0, 0, icon.right, icon.bottom))))));
    }
}

} // namespace plat
