#pragma once
// What the bars share: their records kept as a window property, the Session of the window
// they sit in, and the light edges around them.

#include "kit/bars/bars_api.h"
#include "platform/window.h"

struct Session;

// The record of type T attached to hwnd, or null before creation and after destruction.
template <typename T>
T* BarRecord(plat::Hwnd hwnd) {
    return reinterpret_cast<T*>(plat::getProp(hwnd, kBarRecordProperty));
}

template <typename T>
T* AttachBarRecord(plat::Hwnd hwnd) {
    T* record = new T{};
    plat::setProp(hwnd, kBarRecordProperty, reinterpret_cast<plat::LParam>(record));
    return record;
}

template <typename T>
void FreeBarRecord(plat::Hwnd hwnd) {
    delete reinterpret_cast<T*>(plat::removeProp(hwnd, kBarRecordProperty));
}

// The Session the main window keeps in its window data.
Session* SessionOfWindow(plat::Hwnd window);

// A straight line in a colour, from (x0, y0) up to but not including (x1, y1).
void ColouredLine(plat::HDc dc, plat::ColorRef colour, int x0, int y0, int x1, int y1);

// White down the left edge and along the top, grey down the right edge and along the bottom.
void DrawBarEdges(plat::HDc dc, int width, int height);
// A bar's whole paint when its buttons draw themselves: the edges around them.
void PaintBarEdges(plat::Hwnd bar);
