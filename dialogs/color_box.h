#pragma once
// The colour boxes of the Colours dialog: window class "ColorBox".

#include "platform/types.h"

inline constexpr const char* kColorBoxClass = "ColorBox";
// Window data: the box's 32-bit colour at 0, its 16-bit has-focus flag at 4.
inline constexpr int kColorBoxBytes = 6;
inline constexpr int kColorBoxColor = 0;
inline constexpr int kColorBoxFocus = 4;

// The colour of style number 1..16; false for any other number.
bool ColorBoxColor(int styleNumber, plat::ColorRef& color);

plat::LResult COLORPROC(plat::Hwnd hwnd, uint16_t message, plat::WParam wParam, plat::LParam lParam);
