#include "platform/core/surface.h"

#include "platform/core/caret_overlay.h"

#include <QPaintEvent>
#include <QPainter>

namespace plat {

Surface::Surface(Hwnd hwnd, QWidget* parent) : QWidget(parent), m_hwnd(hwnd) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
}

void Surface::fitImage() {
    QSize wanted = size().expandedTo(QSize(1, 1));
    if (m_image.size() == wanted) return;
    QImage grown(wanted, QImage::Format_RGB32);
    grown.fill(Qt::white);
    if (!m_image.isNull()) {
        QPainter painter(&grown);
        painter.drawImage(0, 0, m_image);
    }
    m_image = std::move(grown);
}

void Surface::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    for (const QRect& r : event->region()) painter.drawImage(r.topLeft(), m_image, r);
    paintCaretOverlay(m_hwnd, painter);
}

void Surface::resizeEvent(QResizeEvent*) { fitImage(); }

} // namespace plat
