#pragma once
// The scroll bars inside a window's frame. Private to platform/.

#include "platform/types.h"

namespace plat {

// Creates the scroll bars a window's style asks for, inside its frame.
void createScrollBars(Hwnd hwnd);
// Whether the bar (0 horizontal, 1 vertical) takes room in the frame: asked for, and its
// range is not empty.
bool scrollBarShown(Hwnd hwnd, int bar);

} // namespace plat
