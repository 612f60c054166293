/*
 * Paints the frame and passes the desktop's close, move, resize and state changes on for the
 * window named by m_hwnd. The isWindow() tests are the widget's own and mean "top-level", so a
 * child's moves and sizes are not adopted.
 */
#include "platform/core/frame.h"

#include "platform/core/window_record.h"
#include "platform/messages.h"
#include "platform/queue.h"

#include <QCloseEvent>
#include <QPainter>

namespace plat {

// The attribute promises that painting covers the whole widget, which the full fill in paintEvent
// does.
Frame::Frame(Hwnd hwnd, QWidget* parent) : QWidget(parent), m_hwnd(hwnd) { setAttribute(Qt::WA_OpaquePaintEvent); }

void Frame::paintEvent(QPaintEvent*) {
    WindowRecord* w = windowRecord(m_hwnd);
    if (!w) return;
    QPainter painter(this);
    painter.fillRect(rect(), QColor(192, 192, 192)); // behind the scroll bars' corner
    if (int b = borderWidth(*w)) {
        painter.setPen(QPen(Qt::black, b));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

// The desktop's close button: the program decides, through its system command.
void Frame::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the widget open. The message is posted, so it is handled after this
    // handler has returned.
    event->ignore();
    if (m_hwnd != Hwnd::None) postMessage(m_hwnd, wm::sysCommand, sc::close, 0);
}

void Frame::moveEvent(QMoveEvent*) {
    if (isWindow()) adoptDesktopGeometry(m_hwnd);
}

void Frame::resizeEvent(QResizeEvent*) {
    if (isWindow()) adoptDesktopGeometry(m_hwnd);
}

void Frame::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange && isWindow())
        adoptDesktopState(m_hwnd, windowState() & Qt::WindowMinimized, windowState() & Qt::WindowMaximized);
    QWidget::changeEvent(event);
}

} // namespace plat
