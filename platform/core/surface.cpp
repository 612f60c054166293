/*
 * Shows a window's backing image on a widget and keeps that image at the widget's size and the
 * screen's pixel ratio. Resizes and screen changes both go through fitImage, which builds a new
 * image and copies the old one in. Painting copies just the exposed rectangles and then draws the
 * caret on the widget, so the caret leaves no trace in the image.
 */
#include "platform/core/surface.h"

#include "platform/core/caret_overlay.h"
#include "platform/core/device_pixels.h"
#include "platform/paint.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

namespace plat {

Surface::Surface(Hwnd hwnd, QWidget* parent) : QWidget(parent), m_hwnd(hwnd) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
}

bool Surface::fitImage() {
    const QSize wanted = size().expandedTo(QSize(1, 1));
    const double ratio = devicePixelRatioF();
    if (!m_image.isNull() && logicalSize(m_image) == wanted && m_image.devicePixelRatio() == ratio) return false;
    // A first image does not count as rescaled: with nothing drawn before, there is nothing to
    // redraw at a new ratio.
    const bool rescaled = !m_image.isNull() && m_image.devicePixelRatio() != ratio;
    QImage grown = imageAtRatio(wanted, ratio, Qt::white);
    if (!m_image.isNull()) {
        QPainter painter(&grown);
        painter.drawImage(0, 0, m_image);
    }
    m_image = std::move(grown);
    return rescaled;
}

void Surface::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // Targets are in logical units but sources in image pixels: at ratio 2, a rectangle at x 10
    // and 5 wide reads 10 pixels from x 20.
    const double ratio = m_image.devicePixelRatio();
    for (const QRect& r : event->region())
        painter.drawImage(QRectF(r), m_image,
                          QRectF(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio));
    paintCaretOverlay(m_hwnd, painter);
}

void Surface::resizeEvent(QResizeEvent*) { fitImage(); }

bool Surface::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    // On a screen of another resolution the window draws itself afresh at the new one.
    if (event->type() == QEvent::ScreenChangeInternal && fitImage() && m_hwnd != Hwnd::None)
        invalidateRect(m_hwnd, nullptr, true);
    return handled;
}

} // namespace plat
