#pragma once
// The clipboard: text by movable memory block, shared with the desktop's clipboard. Inside
// the program text is 8-bit code page 437 with lines ending in CR LF and a NUL at the end;
// on the desktop it is UTF-8 with line feeds. The viewer chain: windows that want to hear
// of changes; the first gets wm::drawClipboard whenever the clipboard changes (here or on
// the desktop) and passes it on to the next, and wm::changeCbChain (wParam: the window
// leaving, lParam: the one after it) when the chain changes.

#include "platform/types.h"

namespace plat {

namespace cf {
constexpr unsigned text = 1;
constexpr unsigned oemText = 7; // the same text: both are code page 437 here
} // namespace cf

// Opens the clipboard for owner; false while it is open already.
bool openClipboard(Hwnd owner);
bool closeClipboard();
// Empties the clipboard; only while it is open.
bool emptyClipboard();
// Hands text to the clipboard, which owns the block from then on (and frees it when the
// clipboard is emptied or set again): the bytes up to the first NUL or the block's end.
// Only while open; answers the block, or HGlobal::None (the block freed) when it cannot
// be taken.
HGlobal setClipboardData(unsigned format, HGlobal block);
// The clipboard's text as a block the clipboard owns (read it, do not free it): the text,
// its NUL, nothing more, so globalSize is its length + 1. HGlobal::None when the clipboard
// is not open, holds no text, or the format is not text.
HGlobal getClipboardData(unsigned format);
bool isClipboardFormatAvailable(unsigned format);

// Puts viewer first in the chain; answers the window that was first (the next one).
Hwnd setClipboardViewer(Hwnd viewer);
// Takes remove out of the chain, next being the window after it.
bool changeClipboardChain(Hwnd remove, Hwnd next);

} // namespace plat
