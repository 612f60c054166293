#pragma once
// Test hooks: find windows, feed input through the same path as the desktop's events (so it
// is queued and filtered like real input), pump the queue until a condition holds, and grab
// a window's pixels.

#include "platform/types.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace plat::harness {

// The first window (depth-first from the top-level windows) of the class, with the title
// when title is not null. Hwnd::None when there is none.
Hwnd findWindow(const char* className, const char* title = nullptr);
// All windows, depth-first, for walking the tree.
std::vector<Hwnd> allWindows();

// Modifier keys held during a simulated key or click.
namespace mod {
constexpr unsigned none = 0;
constexpr unsigned shift = 1;
constexpr unsigned control = 2;
constexpr unsigned alt = 4;
} // namespace mod

// A press and release of virtualKey on the focused window; text is the character typed
// (0: none). Queued as the desktop's events would be; nothing is dispatched here.
void typeKey(uint16_t virtualKey, char text = 0, unsigned modifiers = mod::none);
// Types each character of text (letters, digits, space, Enter as '\r').
void typeText(const char* text);
// A left-button press and release at (x, y) in hwnd's client coordinates.
void click(Hwnd hwnd, int x, int y, unsigned modifiers = mod::none);
// A left-button double click there: a click, then the second press (a double-click) and release.
void doubleClick(Hwnd hwnd, int x, int y);

// What the desktop does to a top-level window: its close button, and a new size or state
// set by the user. The resulting messages are queued, as the desktop's would be.
void closeFromDesktop(Hwnd hwnd);
void resizeFromDesktop(Hwnd hwnd, int width, int height);
void minimizeFromDesktop(Hwnd hwnd);

// The user works a window scroll bar (0 horizontal, 1 vertical) with one of the sb::
// requests lineUp..pageDown, and where the bar's thumb shows now.
void useScrollBar(Hwnd hwnd, int bar, uint16_t request);
int scrollBarThumb(Hwnd hwnd, int bar);

// Runs the program's loop step (take a message, translate, dispatch) until done() holds or
// timeoutMs pass. True when done() held.
bool pumpUntil(const std::function<bool()>& done, int timeoutMs);
// Dispatches whatever is pending now and returns once the queue is empty.
void pumpPending();

// Message boxes run their own loop, so a test answers them ahead (or from a message handled
// inside the box's loop): the box open now, or else the next one, closes with the button id
// (0: boxes wait for a click again). The texts of the last box shown stay readable.
void answerNextMessageBox(int buttonId);
const char* lastMessageBoxText();
const char* lastMessageBoxCaption();

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels; // 0xAARRGGBB, rows top first
    uint32_t at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};
// The client area of hwnd as the screen shows it (children included).
Image grabWindow(Hwnd hwnd);
// How many drawings reached the window's client since it was made (each drawing call on one
// of its contexts, each scroll): a window that draws nothing while nothing changes keeps it.
unsigned drawingsOn(Hwnd hwnd);
bool saveImagePng(const Image& image, const char* path);

} // namespace plat::harness
