/*
 * Gives the bars their way back to the Session and the drawing of their edges. PaintBarEdges
 * brackets DrawBarEdges with beginPaint and endPaint, and DrawBarEdges builds the frame from four
 * ColouredLine calls.
 */
#include "kit/bars/bar_common.h"

#include "platform/gdi.h"
#include "platform/paint.h"
#include "platform/window.h"

Session* SessionOfWindow(plat::Hwnd window) { return reinterpret_cast<Session*>(plat::getWindowLong(window, 0)); }

void ColouredLine(plat::HDc dc, plat::ColorRef colour, int x0, int y0, int x1, int y1) {
    const plat::HGdi pen = plat::createPen(plat::PenStyle::Solid, 1, colour);
    const plat::HGdi old = plat::selectObject(dc, pen);
    plat::moveTo(dc, x0, y0);
    plat::lineTo(dc, x1, y1);
    // The old pen goes back first, because a pen must not be deleted while it is selected.
    plat::selectObject(dc, old);
    plat::deleteObject(pen);
}

void DrawBarEdges(plat::HDc dc, int width, int height) {
    const plat::ColorRef white = plat::rgb(255, 255, 255), grey = plat::rgb(128, 128, 128);
    // Lines leave out their end point, so running to -1 is what colours row 0.
    ColouredLine(dc, white, 0, height - 1, 0, -1);
    ColouredLine(dc, white, 0, 0, width, 0);
    ColouredLine(dc, grey, width - 1, 0, width - 1, height);
    ColouredLine(dc, grey, width - 1, height - 1, -1, height - 1);
}

void PaintBarEdges(plat::Hwnd bar) {
    plat::PaintInfo info;
    const plat::HDc dc = plat::beginPaint(bar, info);
    const plat::Rect client = plat::getClientRect(bar);
    DrawBarEdges(dc, client.right, client.bottom);
    plat::endPaint(bar, info);
}
