#pragma once
// The terminal font: made from the face and size of the terminal settings at start-up and
// after a font change; its cell gives the terminal's charWidth and lineHeight.

#include "platform/gdi.h"
#include "platform/types.h"

struct Session;

// Requests carried in the low word of ENUMFUNC's data (a dialog in the high word).
inline constexpr uint16_t kEnumFillFontList = 1;
inline constexpr uint16_t kEnumFindCharSet = 3;
// The Terminal dialog's list of faces, filled by request 1.
inline constexpr unsigned kTerminalFontList = 115;

// The font enumeration callback. Request 1 adds each fixed-pitch face that draws the
// terminal's code page to the dialog's face list, once; request 3 keeps the character set
// of the first fixed-pitch face it is shown and stops the enumeration. Nonzero goes on.
int ENUMFUNC(const plat::FontSpec& font, const plat::TextMetrics& metrics, plat::LParam data);

// Deletes the previous terminal font, makes terminalFont from fontName and fontSize, and
// sets lineHeight and charWidth from its metrics.
void MakeTerminalFont(Session* s);
// Deletes terminalFont (at shutdown).
void FreeTerminalFont(Session* s);
