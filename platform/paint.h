#pragma once
// Painting a window: drawing contexts on a window's backing image, the invalid area, the
// paint message and pixel scrolling. Drawing through a context reaches the screen whether
// or not it happens inside wm::paint.

#include "platform/types.h"

namespace plat {

struct PaintInfo {
    HDc dc = HDc::None;
    bool erase = false; // the background still needs erasing (wm::eraseBackground answered 0)
    Rect paint; // bounding rectangle of the area that was invalid
};

// A context for the client area of hwnd (Hwnd::None: the whole screen, for measuring).
// Always hand it back with releaseDc.
HDc getDc(Hwnd hwnd);
bool releaseDc(Hwnd hwnd, HDc dc);

// Takes the invalid area (it becomes valid), sends wm::eraseBackground when an erase was
// asked for, and answers a context clipped to that area. Works outside wm::paint too.
HDc beginPaint(Hwnd hwnd, PaintInfo& info);
void endPaint(Hwnd hwnd, const PaintInfo& info);

// Adds rect (nullptr: the whole client area) to the invalid area.
void invalidateRect(Hwnd hwnd, const Rect* rect, bool erase);
// Removes rect (nullptr: all) from the invalid area.
void validateRect(Hwnd hwnd, const Rect* rect);
// The bounding rectangle of the invalid area; false when there is none.
bool getUpdateRect(Hwnd hwnd, Rect& rect);

// Moves the pixels of scroll (nullptr: the client area) by dx, dy, keeping inside clip
// (nullptr: the client area), shifts the invalid area inside it the same way, and
// invalidates the strip uncovered by the move.
void scrollWindow(Hwnd hwnd, int dx, int dy, const Rect* scroll, const Rect* clip);

} // namespace plat
