#pragma once
// Window classes and windows: creation, geometry, the parent/child tree, per-window data,
// properties, text, enabling, focus and mouse capture.

#include "platform/types.h"

#include <cstddef>

namespace plat {

// Window styles: the low 16 bits are the class's own (a ColorBox keeps its colour there).
namespace ws {
constexpr uint32_t overlapped = 0x00000000;
constexpr uint32_t popup = 0x80000000;
constexpr uint32_t child = 0x40000000;
constexpr uint32_t minimize = 0x20000000;
constexpr uint32_t visible = 0x10000000;
constexpr uint32_t disabled = 0x08000000;
constexpr uint32_t clipSiblings = 0x04000000;
constexpr uint32_t clipChildren = 0x02000000;
constexpr uint32_t maximize = 0x01000000;
constexpr uint32_t caption = 0x00C00000;
constexpr uint32_t border = 0x00800000;
constexpr uint32_t dlgFrame = 0x00400000;
constexpr uint32_t vScroll = 0x00200000;
constexpr uint32_t hScroll = 0x00100000;
constexpr uint32_t sysMenu = 0x00080000;
constexpr uint32_t thickFrame = 0x00040000;
constexpr uint32_t group = 0x00020000;
constexpr uint32_t tabStop = 0x00010000;
constexpr uint32_t minimizeBox = 0x00020000;
constexpr uint32_t maximizeBox = 0x00010000;
constexpr uint32_t overlappedWindow = overlapped | caption | sysMenu | thickFrame | minimizeBox | maximizeBox;
} // namespace ws

// Class styles.
namespace cs {
constexpr uint32_t vRedraw = 0x0001; // invalidate the whole client area when the height changes
constexpr uint32_t hRedraw = 0x0002; // ... when the width changes
} // namespace cs

// Position or size "let the platform choose".
constexpr int kUseDefault = -32768;

struct WindowClass {
    const char* name = nullptr;
    WindowProc proc = nullptr;
    uint32_t style = 0;
    int extraBytes = 0; // per-window data reachable with get/setWindowLong and ...Word
    HInstance instance = HInstance::None;
    HIcon icon = HIcon::None;
    HCursor cursor = HCursor::None;
    HGdi background = HGdi::None; // a brush, or none: the window paints its own background
    unsigned menuId = 0; // menu resource of the class, 0 for none
};

// What wm::create receives in lParam.
struct CreateStruct {
    LParam createParam = 0;
    HInstance instance = HInstance::None;
    Hwnd parent = Hwnd::None;
    unsigned id = 0; // the control id of a child window
    int x = 0, y = 0, width = 0, height = 0;
    uint32_t style = 0;
    const char* title = "";
    const char* className = "";
};

// Registers a class; false when the name is taken (case-insensitively) or the entry is incomplete.
bool registerClass(const WindowClass& wc);
bool unregisterClass(const char* name, HInstance instance);

// Creates a window. Children are positioned in their parent's client coordinates; id is a
// child's control id (for a top-level window: its menu id, 0 = the class menu). Sends
// wm::create (a result of -1 destroys the window and answers Hwnd::None), then wm::size
// and wm::move; a ws::visible window is shown.
Hwnd createWindow(const char* className, const char* title, uint32_t style, int x, int y, int width, int height,
                  Hwnd parent, unsigned id, HInstance instance, LParam createParam = 0);
// Destroys the window and its children (children first get wm::destroy after the parent).
bool destroyWindow(Hwnd hwnd);
// The default answer to every message a window procedure does not handle itself.
LResult defWindowProc(Hwnd hwnd, uint16_t message, WParam wParam, LParam lParam);

enum class ShowCommand : int16_t {
    Hide = 0,
    ShowNormal = 1,
    ShowMinimized = 2,
    ShowMaximized = 3,
    ShowNoActivate = 4,
    Show = 5,
    Minimize = 6,
    ShowMinNoActive = 7,
    ShowNa = 8,
    Restore = 9
};
// Returns whether the window was visible before.
bool showWindow(Hwnd hwnd, ShowCommand command);
// Sends wm::paint at once when the window has an invalid area.
void updateWindow(Hwnd hwnd);
// Moves and sizes the window (outer rectangle; a child in its parent's client coordinates).
bool moveWindow(Hwnd hwnd, int x, int y, int width, int height, bool repaint);
// Shows the window above its siblings where they overlap (their order as the parent's
// children stays as created). False when hwnd is not a window.
bool bringWindowToTop(Hwnd hwnd);

// Client area: left and top are 0.
Rect getClientRect(Hwnd hwnd);
// Outer rectangle in screen coordinates.
Rect getWindowRect(Hwnd hwnd);
Point clientToScreen(Hwnd hwnd, Point p);
Point screenToClient(Hwnd hwnd, Point p);

bool isWindow(Hwnd hwnd);
bool isWindowVisible(Hwnd hwnd);
bool isWindowEnabled(Hwnd hwnd);
bool isIconic(Hwnd hwnd);
bool isZoomed(Hwnd hwnd);
// Returns whether the window was disabled before.
bool enableWindow(Hwnd hwnd, bool enable);

Hwnd getParent(Hwnd hwnd);
Hwnd getFirstChild(Hwnd hwnd);
Hwnd getNextSibling(Hwnd hwnd);
// Top-level windows in creation order, for walking the whole tree.
Hwnd getFirstTopLevel();
Hwnd getDlgItem(Hwnd parent, unsigned id);
unsigned getDlgCtrlId(Hwnd hwnd);
// Gives a child a new control id; returns the old one (0 for no window).
unsigned setDlgCtrlId(Hwnd hwnd, unsigned id);
uint32_t getWindowStyle(Hwnd hwnd);
HInstance getWindowInstance(Hwnd hwnd);
// Copies the class name (NUL-terminated, cut to size-1); returns its length.
int getClassName(Hwnd hwnd, char* buffer, int size);

// Per-window data, by byte offset into the class's extra bytes. Each offset is its own
// pointer-sized slot, so the long at offset 0 can hold a pointer. Outside the extra
// bytes: reads answer 0, writes do nothing. Setters return the previous value.
LParam getWindowLong(Hwnd hwnd, int offset);
LParam setWindowLong(Hwnd hwnd, int offset, LParam value);
uint16_t getWindowWord(Hwnd hwnd, int offset);
uint16_t setWindowWord(Hwnd hwnd, int offset, uint16_t value);

// The class icon, shared by every window of the class; setClassIcon returns the old one.
HIcon getClassIcon(Hwnd hwnd);
HIcon setClassIcon(Hwnd hwnd, HIcon icon);

// Properties by integer key. getProp answers 0 for a key not set; removeProp returns the value.
bool setProp(Hwnd hwnd, uint16_t key, LParam value);
LParam getProp(Hwnd hwnd, uint16_t key);
LParam removeProp(Hwnd hwnd, uint16_t key);

// The title of a top-level window, the text of a control.
bool setWindowText(Hwnd hwnd, const char* text);
// Copies the text (NUL-terminated, cut to size-1); returns the number of bytes copied.
int getWindowText(Hwnd hwnd, char* buffer, int size);
int getWindowTextLength(Hwnd hwnd);

// Keyboard focus: sends wm::killFocus / wm::setFocus; returns the window that had it.
Hwnd setFocus(Hwnd hwnd);
Hwnd getFocus();
Hwnd getActiveWindow();

// While captured, every mouse message goes to hwnd, also outside it. Returns the previous holder.
Hwnd setCapture(Hwnd hwnd);
void releaseCapture();
Hwnd getCapture();

} // namespace plat
