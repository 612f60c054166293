#include "platform/core/window_record.h"

#include "platform/core/frame.h"
#include "platform/core/surface.h"
#include "platform/window.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QStyle>

#include <memory>

namespace plat {

namespace {

// Slot i holds the window with handle i; handles are handed out round the table so a
// stale handle is unlikely to name a new window soon.
std::vector<std::unique_ptr<WindowRecord>>& table() {
    static std::vector<std::unique_ptr<WindowRecord>> entries(1);
    return entries;
}
std::vector<Hwnd>& creationOrder() {
    static std::vector<Hwnd> order;
    return order;
}
uint16_t g_lastHandle = 0;

} // namespace

WindowRecord* newWindowRecord() {
    auto& entries = table();
    for (unsigned tries = 0; tries < 65535; ++tries) {
        g_lastHandle = uint16_t(g_lastHandle == 65535 ? 1 : g_lastHandle + 1);
        if (g_lastHandle >= entries.size())
            entries.resize(size_t(g_lastHandle) + 1);
        if (!entries[g_lastHandle]) {
            entries[g_lastHandle] = std::make_unique<WindowRecord>();
            entries[g_lastHandle]->hwnd = Hwnd(g_lastHandle);
            creationOrder().push_back(Hwnd(g_lastHandle));
            return entries[g_lastHandle].get();
        }
    }
    return nullptr;
}

void deleteWindowRecord(Hwnd hwnd) {
    auto& order = creationOrder();
    std::erase(order, hwnd);
    table()[size_t(hwnd)].reset();
}

WindowRecord* windowRecord(Hwnd hwnd) {
    auto& entries = table();
    size_t i = size_t(hwnd);
    return i < entries.size() ? entries[i].get() : nullptr;
}

Hwnd hwndOfWidget(const QWidget* widget) {
    for (; widget; widget = widget->parentWidget()) {
        if (auto* s = dynamic_cast<const Surface*>(widget))
            return s->hwnd();
        if (auto* f = dynamic_cast<const Frame*>(widget))
            return f->hwnd();
        if (widget->isWindow())
            break; // a window of its own (a message box, say) is not one of ours
    }
    return Hwnd::None;
}

std::vector<Hwnd> liveWindows() { return creationOrder(); }

Hwnd topLevelOf(Hwnd hwnd) {
    for (WindowRecord* w = windowRecord(hwnd); w && !w->topLevel(); w = windowRecord(hwnd))
        hwnd = w->parent;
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
    if (!w || !w->client)
        return;
    w->client->update(area);
    // What a minimised window without a class icon draws is its icon on the desktop.
    if (w->topLevel() && w->iconic && w->frame && getClassIcon(hwnd) == HIcon::None) {
        Rect icon = getClientRect(hwnd);
        w->frame->setWindowIcon(QIcon(QPixmap::fromImage(w->client->image().copy(0, 0, icon.right, icon.bottom))));
    }
}

} // namespace plat
