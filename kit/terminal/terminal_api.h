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
