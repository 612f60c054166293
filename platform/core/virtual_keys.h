#pragma once
// From the toolkit's key events to virtual-key numbers and character bytes. Private to platform/.

#include <cstdint>

class QKeyEvent;

namespace plat {

// The virtual-key number of the key (0 when it has none).
uint16_t virtualKeyOf(const QKeyEvent& event);
// The character byte the key types (0 for none): Ctrl+letter 1..26, Enter 13, Backspace 8,
// Tab 9, Esc 27, else the typed character when it fits in a byte.
uint8_t characterOf(const QKeyEvent& event, uint16_t virtualKey);

} // namespace plat
