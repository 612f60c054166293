#pragma once
// The scroll bars of a window created with ws::hScroll / ws::vScroll. Moving a bar sends
// wm::hScroll / wm::vScroll to the window; the thumb moves only when setScrollPos says so.

#include "platform/types.h"

namespace plat {

enum class ScrollBar { Horizontal = 0, Vertical = 1 };

// Requests in wParam of wm::hScroll / wm::vScroll; the position of thumbPosition and
// thumbTrack is in the low word of lParam.
namespace sb {
constexpr uint16_t lineUp = 0;
constexpr uint16_t lineDown = 1;
constexpr uint16_t pageUp = 2;
constexpr uint16_t pageDown = 3;
constexpr uint16_t thumbPosition = 4;
constexpr uint16_t thumbTrack = 5;
constexpr uint16_t top = 6;
constexpr uint16_t bottom = 7;
constexpr uint16_t endScroll = 8;
} // namespace sb

void setScrollRange(Hwnd hwnd, ScrollBar bar, int minPos, int maxPos, bool redraw);
void getScrollRange(Hwnd hwnd, ScrollBar bar, int& minPos, int& maxPos);
// Returns the previous position.
int setScrollPos(Hwnd hwnd, ScrollBar bar, int pos, bool redraw);
int getScrollPos(Hwnd hwnd, ScrollBar bar);

} // namespace plat
