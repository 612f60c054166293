#pragma once
// The terminal window's scroll bars: the view moved through the scroll-back and across a
// screen wider than the window.

#include "common/session.h"

#include <cstdint>

// A request of the vertical (horizontal) bar with the thumb position of sb::thumbPosition.
void ScrollVertically(Session* s, uint16_t request, int thumb);
void ScrollHorizontally(Session* s, uint16_t request, int thumb);
