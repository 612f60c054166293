#pragma once
// Virtual-key numbers and the key-state query. Key presses arrive as queued messages:
// wm::keyDown (wm::sysKeyDown with Alt), then, after translateMessage, wm::character, then
// wm::keyUp.

#include <cstdint>

namespace plat {

namespace vk {
constexpr uint16_t back = 8;
constexpr uint16_t tab = 9;
constexpr uint16_t clear = 12;
constexpr uint16_t enter = 13;
constexpr uint16_t shift = 16;
constexpr uint16_t control = 17;
constexpr uint16_t alt = 18;
constexpr uint16_t pause = 19;
constexpr uint16_t capsLock = 20;
constexpr uint16_t escape = 27;
constexpr uint16_t space = 32;
constexpr uint16_t pageUp = 33;
constexpr uint16_t pageDown = 34;
constexpr uint16_t end = 35;
constexpr uint16_t home = 36;
constexpr uint16_t left = 37;
constexpr uint16_t up = 38;
constexpr uint16_t right = 39;
constexpr uint16_t down = 40;
constexpr uint16_t insert = 45;
constexpr uint16_t del = 46;
constexpr uint16_t digit0 = 48; // '0'..'9' are 48..57
constexpr uint16_t letterA = 65; // 'A'..'Z' are 65..90
constexpr uint16_t numpad0 = 96; // numpad 0..9 are 96..105
constexpr uint16_t multiply = 106;
constexpr uint16_t add = 107;
constexpr uint16_t subtract = 109;
constexpr uint16_t decimal = 110;
constexpr uint16_t divide = 111;
constexpr uint16_t f1 = 112; // F1..F16 are 112..127
constexpr uint16_t f12 = 123;
constexpr uint16_t numLock = 144;
constexpr uint16_t scrollLock = 145;
} // namespace vk

// State of a key as of the message last taken from the queue: negative (bit 15) while it
// is down; bit 0 set while a toggle key (Scroll Lock, Caps Lock, Num Lock) is on.
int16_t getKeyState(uint16_t virtualKey);
inline bool isKeyDown(uint16_t virtualKey) { return getKeyState(virtualKey) < 0; }
inline bool isKeyToggled(uint16_t virtualKey) { return (getKeyState(virtualKey) & 1) != 0; }

// Sets a toggle key's state (Scroll Lock starts off; the desktop does not tell us).
void setKeyToggle(uint16_t virtualKey, bool on);

} // namespace plat
