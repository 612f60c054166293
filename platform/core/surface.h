#pragma once
// The client area of a window: a widget that shows the window's backing image. Every
// drawing goes into the image; painting the widget only copies it (and lays the caret over).
// The image holds the screen's device pixels, so what is drawn reaches it at full sharpness.

#include "platform/types.h"

#include <QImage>
#include <QWidget>

namespace plat {

class Surface : public QWidget {
public:
    Surface(Hwnd hwnd, QWidget* parent);

    Hwnd hwnd() const { return m_hwnd; }
    // The window is gone; the widget lingers until the toolkit deletes it and belongs to no one.
    void detach() { m_hwnd = Hwnd::None; }
    QImage& image() { return m_image; }
    // Gives the image the widget's size and the screen's pixel ratio, keeping the pixels that
    // still fit; new pixels are white. Answers whether the ratio changed (all wants drawing anew).
    bool fitImage();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    Hwnd m_hwnd;
    QImage m_image;
};

} // namespace plat
