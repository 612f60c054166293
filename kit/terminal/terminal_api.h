#pragma once
// The terminal's exported routines: the window, the screen buffer and scroll-back stores,
// the interpreter and painting.

#include "common/kit_api.h"
#include "common/session.h"
#include "platform/types.h"

#include <cstdint>

// Terminal types of TerminalSettings::terminalType.
inline constexpr int16_t kTerminalAnsi = 0;
inline constexpr int16_t kTerminalVt100 = 1;
inline constexpr int16_t kTerminalTty = 2;

// Reply requests carried by command 1610 to the main window.
inline constexpr uint16_t kDeviceStatusCommand = 1610;
inline constexpr int16_t kRequestIdentify = 0;
inline constexpr int16_t kRequestStatus = 5;
inline constexpr int16_t kRequestCursorPosition = 6;

OSTRAKIT_API plat::Hwnd CREATETXTWINDOW(plat::Hwnd parent);
OSTRAKIT_API plat::LResult TXTWINDOWWNDPROC(plat::Hwnd hwnd, uint16_t message, plat::WParam wParam,
                                            plat::LParam lParam);
OSTRAKIT_API int16_t SETSESSIONGEOMETRY(Session* s, uint32_t size);

OSTRAKIT_API int16_t BLKSCRMGR(int16_t code, Session* s, int16_t count, intptr_t pointer);
OSTRAKIT_API int16_t BUFMGR(int16_t code, Session* s, int16_t count, void* pointer);
OSTRAKIT_API int16_t SETDBFREQ(int16_t code, Session* s, int16_t kind, int16_t argument);
OSTRAKIT_API int16_t EXTRACTLINE(Session* s, int16_t mode, int16_t windowRow, uint8_t* destination);

OSTRAKIT_API int16_t PROCESSDATA(Session* s, const uint8_t* data, int length);
OSTRAKIT_API int16_t PROCESSDISPLAY(Session* s, const uint8_t* data, int length);
OSTRAKIT_API int16_t INITTERMINALMODE(Session* s);
OSTRAKIT_API int16_t PROCESSCOLORFUNC(Session* s, int16_t parameter);
OSTRAKIT_API int16_t TXTPNT_GETCOLORCODES(Session* s);

OSTRAKIT_API int16_t SCREENPAINT(Session* s, int16_t firstLine, int16_t firstRow, int16_t rowLimit);
OSTRAKIT_API int16_t CLEARSCR(Session* s);
OSTRAKIT_API int16_t SCREENUP(Session* s);
OSTRAKIT_API int16_t CALCBSOFF(Session* s, int16_t code, int16_t n);

// Keyboard, caret and scrolling. VKKEY's low word is the key for F1..F16, else 0.
OSTRAKIT_API uint32_t VKKEY(Session* s, int16_t key);
OSTRAKIT_API int16_t SCROLLSUPPORT(int16_t code, Session* s, int16_t unused1, int16_t unused2);
OSTRAKIT_API int16_t CARETSUPPORT(int16_t code, Session* s, int16_t unused1, int16_t unused2, int16_t unused3);

namespace vkkey {
constexpr int16_t clearBuffer = 12;
} // namespace vkkey
namespace caret_op {
constexpr int16_t destroy = 1, create = 2, show = 11, hide = 12, position = 13;
} // namespace caret_op
inline constexpr int16_t kUpdateThumb = 15; // SCROLLSUPPORT: the vertical thumb follows the view
inline constexpr int16_t kCaretBlock = 0, kCaretUnderline = 1, kCaretBar = 2;

// The mouse selection: one rectangle per window row in window pixels, from the top row of
// the selection to its bottom row. count is the number of rectangles less one.
struct SelectionRect {
    int16_t left, top, right, bottom;
    bool operator==(const SelectionRect&) const = default;
};
struct SelectionList {
    int16_t count;
    int16_t capacity; // rectangles the block has room for, stored right after this header
};
inline SelectionRect* SelectionRects(SelectionList* list) { return reinterpret_cast<SelectionRect*>(list + 1); }
inline const SelectionRect* SelectionRects(const SelectionList* list) {
    return reinterpret_cast<const SelectionRect*>(list + 1);
}
// Removes the selection: its pixels restored, both lists freed, 1144 posted when
// hasSelection changes.
OSTRAKIT_API int16_t CLEANUPRECTQ(Session* s);
