#pragma once
// The caret: one per program, owned by a window, drawn by the platform over the window's
// pixels (never into them) and blinking on its own.

#include "platform/types.h"

namespace plat {

// A solid caret of width x height pixels in hwnd (0 x 0: an invisible caret). It starts hidden.
bool createCaret(Hwnd hwnd, int width, int height);
bool destroyCaret();
// Position of the caret's top-left corner in the owner's client coordinates.
bool setCaretPos(int x, int y);
Point getCaretPos();
// The caret's width and height as created (0 x 0 when there is none).
Point getCaretSize();
// Hides and shows nest: each hideCaret needs its showCaret.
bool hideCaret(Hwnd hwnd);
bool showCaret(Hwnd hwnd);

} // namespace plat
