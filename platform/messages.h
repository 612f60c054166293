#pragma once
// Message numbers. The platform's standard messages are below 1024 so they never collide
// with the program's own numbers (wm::user and up).

#include <cstdint>

namespace plat {

namespace wm {
constexpr uint16_t null = 0x0000;
constexpr uint16_t create = 0x0001; // lParam: const CreateStruct*; return -1 to fail the creation
constexpr uint16_t destroy = 0x0002;
constexpr uint16_t move = 0x0003; // lParam: makeLong(x, y) of the client area
constexpr uint16_t size = 0x0005; // wParam: SizeKind; lParam: makeLong(client width, height)
constexpr uint16_t activate = 0x0006;
constexpr uint16_t setFocus = 0x0007; // wParam: the window that lost the focus
constexpr uint16_t killFocus = 0x0008; // wParam: the window that gets the focus
constexpr uint16_t enable = 0x000A;
constexpr uint16_t setRedraw = 0x000B;
constexpr uint16_t setText = 0x000C; // lParam: const char*
constexpr uint16_t getText = 0x000D; // wParam: buffer size; lParam: char*
constexpr uint16_t getTextLength = 0x000E;
constexpr uint16_t paint = 0x000F;
constexpr uint16_t close = 0x0010;
constexpr uint16_t queryEndSession = 0x0011;
constexpr uint16_t quit = 0x0012; // wParam: exit code
constexpr uint16_t eraseBackground = 0x0014; // wParam: the HDc to erase with
constexpr uint16_t sysColorChange = 0x0015;
constexpr uint16_t endSession = 0x0016;
constexpr uint16_t showWindow = 0x0018;
constexpr uint16_t winIniChange = 0x001A; // lParam: const char* section name
constexpr uint16_t setCursor = 0x0020;
constexpr uint16_t paintIcon = 0x0026;
constexpr uint16_t setFont = 0x0030; // wParam: HGdi font; lParam: redraw
constexpr uint16_t getFont = 0x0031;
constexpr uint16_t keyDown = 0x0100; // wParam: virtual key; lParam: repeat count | scan << 16
constexpr uint16_t keyUp = 0x0101;
constexpr uint16_t character = 0x0102; // wParam: the character byte
constexpr uint16_t sysKeyDown = 0x0104; // a key pressed with Alt held
constexpr uint16_t sysKeyUp = 0x0105;
constexpr uint16_t sysChar = 0x0106;
constexpr uint16_t initDialog = 0x0110;
constexpr uint16_t command = 0x0111; // wParam: id; lParam: makeLong(control, notification)
constexpr uint16_t sysCommand = 0x0112; // wParam: sc:: value
constexpr uint16_t timer = 0x0113; // wParam: timer id
constexpr uint16_t hScroll = 0x0114; // wParam: sb:: request; lParam: makeLong(position, bar)
constexpr uint16_t vScroll = 0x0115;
constexpr uint16_t initMenu = 0x0116;
constexpr uint16_t initMenuPopup = 0x0117;
constexpr uint16_t menuSelect = 0x011F; // wParam: item id; lParam: makeLong(flags, menu)
constexpr uint16_t mouseMove = 0x0200; // wParam: mk:: flags; lParam: makeLong(x, y), signed 16-bit
constexpr uint16_t lButtonDown = 0x0201;
constexpr uint16_t lButtonUp = 0x0202;
constexpr uint16_t lButtonDblClk = 0x0203;
constexpr uint16_t rButtonDown = 0x0204;
constexpr uint16_t rButtonUp = 0x0205;
constexpr uint16_t drawClipboard = 0x0308;
constexpr uint16_t changeCbChain = 0x030D;

// The first number free for a program's own messages.
constexpr uint16_t user = 0x0400;
} // namespace wm

// wParam of wm::size.
namespace sizekind {
constexpr uint16_t restored = 0;
constexpr uint16_t minimized = 1;
constexpr uint16_t maximized = 2;
} // namespace sizekind

// wParam of wm::sysCommand.
namespace sc {
constexpr uint16_t size = 0xF000;
constexpr uint16_t move = 0xF010;
constexpr uint16_t minimize = 0xF020;
constexpr uint16_t maximize = 0xF030;
constexpr uint16_t close = 0xF060;
constexpr uint16_t restore = 0xF120;
constexpr uint16_t screenSave = 0xF140;
} // namespace sc

// Notification (high word of lParam) of a wm::command sent by an accelerator.
constexpr uint16_t kAcceleratorNotification = 1;

} // namespace plat
