#pragma once
// Mouse messages (wm::mouseMove, wm::lButtonDown ...) carry these flags in wParam and the
// position in the window's client coordinates in lParam (two signed 16-bit halves). The
// mouse cursor's shape.

#include "platform/types.h"

namespace plat {

namespace mk {
constexpr uint16_t lButton = 0x0001;
constexpr uint16_t rButton = 0x0002;
constexpr uint16_t shift = 0x0004;
constexpr uint16_t control = 0x0008;
constexpr uint16_t mButton = 0x0010;
} // namespace mk

// The client position packed in a mouse message's lParam.
inline Point mousePosition(LParam lParam) {
    return Point{int16_t(loWord(uint32_t(lParam))), int16_t(hiWord(uint32_t(lParam)))};
}

enum class StandardCursor { Arrow, Wait, IBeam, Cross };
HCursor loadCursor(StandardCursor which);
// Shows cursor over the program's windows; returns the previous one.
HCursor setCursor(HCursor cursor);
// The cursor position in screen coordinates.
Point getCursorPos();

} // namespace plat
