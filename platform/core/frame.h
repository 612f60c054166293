#pragma once
// The outer widget of a window: it holds the client surface and the scroll bars, draws a
// child's thin border, and for a top-level window turns the desktop's close, move, resize
// and minimise/maximise into the platform's messages.

#include "platform/types.h"

#include <QWidget>

namespace plat {

class Frame : public QWidget {
public:
    Frame(Hwnd hwnd, QWidget* parent);
    Hwnd hwnd() const { return m_hwnd; }
    void detach() { m_hwnd = Hwnd::None; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    Hwnd m_hwnd;
};

// Called by the frame when the desktop moved, sized or changed the state of a top-level window.
void adoptDesktopGeometry(Hwnd hwnd);
void adoptDesktopState(Hwnd hwnd, bool minimized, bool maximized);

} // namespace plat
