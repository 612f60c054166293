#pragma once
// The caret is drawn over a window's pixels when its widget is painted, never into them.

#include "platform/types.h"

class QPainter;

namespace plat {

void paintCaretOverlay(Hwnd hwnd, QPainter& painter);

} // namespace plat
