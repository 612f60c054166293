/*
 * Turns a window record's outer rectangle into widget positions. One calculation in frame
 * coordinates serves both the size query and the layout, so the two agree, and the scroll bars are
 * then hung on the client rectangle's right and bottom edges. A flag stays raised while the
 * widgets move.
 */
#include "platform/core/window_geometry.h"

#include "platform/core/surface.h"
#include "platform/core/window_scroll_bars.h"
#include "platform/menus/table.h"

#include <QScrollBar>

namespace plat {

namespace {

bool g_applying = false; // our own setGeometry calls are not news from the desktop

QRect clientRectInFrame(const WindowRecord& w) {
    int b = borderWidth(w);
    int e = scrollBarExtent();
    // A bordered child of 100 by 50 with a vertical bar of 16 leaves 100 - 2 - 16 = 82 by 48,
    // placed at (1, 1).
    int width = w.rect.width() - 2 * b - (scrollBarShown(w.hwnd, 1) ? e : 0);
    int bar = w.parent == Hwnd::None ? menuBarHeight(w.hwnd) : 0;
    int height = w.rect.height() - 2 * b - bar - (scrollBarShown(w.hwnd, 0) ? e : 0);
    return QRect(b, b + bar, std::max(width, 0), std::max(height, 0));
}

} // namespace

bool applyingGeometry() { return g_applying; }

QSize clientSizeOf(const WindowRecord& w) { return clientRectInFrame(w).size(); }

void applyGeometry(WindowRecord& w) {
    if (!w.frame) return;
    g_applying = true;
    w.frame->setGeometry(w.rect.left, w.rect.top, std::max(w.rect.width(), 0), std::max(w.rect.height(), 0));
    QRect client = clientRectInFrame(w);
    w.client->setGeometry(client);
    w.client->fitImage();
    int e = scrollBarExtent();
    if (QScrollBar* h = w.scroll[0].bar) {
        h->setVisible(scrollBarShown(w.hwnd, 0));
        // QRect::bottom() is the last row inside, so + 1 starts the bar just below.
        h->setGeometry(client.left(), client.bottom() + 1, client.width(), e);
    }
    if (QScrollBar* v = w.scroll[1].bar) {
        v->setVisible(scrollBarShown(w.hwnd, 1));
        v->setGeometry(client.right() + 1, client.top(), e, client.height());
    }
    g_applying = false;
}

} // namespace plat
