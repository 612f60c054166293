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

// BLKSCRMGR operation codes: the screen buffer.
namespace screen_op {
constexpr int16_t release = 1, create = 2, initialise = 3, write = 4, eraseToEndOfLine = 29, moveColumn = 30,
                  lineFeed = 31, setRow = 32, setColumn = 33, scrollIntoScrollback = 34, copyRow = 35, column = 36,
                  row = 37, eraseToEndOfScreen = 41, eraseFromStartOfScreen = 42, deleteLines = 44, insertLines = 46,
                  deleteCharacter = 47, eraseToCursorInLine = 50, eraseLine = 52;
} // namespace screen_op

// BUFMGR operation codes: the scroll-back store.
namespace scrollback_op {
constexpr int16_t release = 1, create = 2, reset = 3, store = 4, read = 8;
} // namespace scrollback_op

// SETDBFREQ operation codes and, for position, its kinds: the scroll-back ring's indexes.
namespace ring_op {
constexpr int16_t slotsToWrite = 9, position = 15;
constexpr int16_t fromNewest = 22, fromOldest = 23, moveBy = 24;
} // namespace ring_op

// CALCBSOFF codes: keep the view where it is, or set it n lines above the live view.
namespace view_op {
constexpr int16_t keep = 14, linesAbove = 15;
} // namespace view_op

// Broken structure found in the terminal's stores. The number is kept in
// Session::lastInternalError and shown once as "Error N Detected".
namespace internal_error {
constexpr int16_t readIndexOutsideRing = 901; // the scroll-back read index, reset to 0
constexpr int16_t paintWriteIndexOutsideRing = 1100; // painting found the write index outside the ring
constexpr int16_t paintLineOutsideRing = 1101; // painting was asked for a line past the ring
constexpr int16_t scrollbackMadeTwice = 6000;
constexpr int16_t slotOutsideRing = 6002; // a scroll-back read outside the ring
constexpr int16_t lineLongerThanBlock = 9001;
constexpr int16_t lineOutsideOldestBlock = 9004; // the oldest line lies in another block than the first
constexpr int16_t noLineBlock = 9005; // a stored line, but no line block
} // namespace internal_error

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
// Draws what PROCESSDISPLAY left for the next frame while outputContinues was set.
OSTRAKIT_API int16_t FLUSHDISPLAY(Session* s);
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
