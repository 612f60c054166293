#pragma once
// Test hooks for menu bars: what a user does with the mouse on an open menu.

#include "platform/types.h"

namespace plat::harness {

// Opens the pop-up at position of hwnd's bar (as a click on its title); true when it shows.
bool openPopup(Hwnd hwnd, int position);
// The position of the open pop-up of hwnd's bar, -1 when none is open.
int openPopupPosition(Hwnd hwnd);
// Moves the highlight of the open pop-up to the item of command; false when it has none.
bool hoverMenuItem(Hwnd hwnd, unsigned command);
// Clicks the item of command in the open pop-up; false when it has none or it is greyed.
bool chooseMenuItem(Hwnd hwnd, unsigned command);

} // namespace plat::harness
