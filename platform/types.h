#pragma once
// The platform's basic types: handles, message parameters, geometry and colours.
// Every handle is a 16-bit index into one of the layer's tables; 0 means "none".

#include <cstdint>

namespace plat {

enum class Hwnd : uint16_t { None = 0 }; // a window or a control
enum class HInstance : uint16_t { None = 0 }; // a module (the program or the library)
enum class HGlobal : uint16_t { None = 0 }; // a movable memory block
enum class HDc : uint16_t { None = 0 }; // a drawing context
enum class HGdi : uint16_t { None = 0 }; // a font, pen, brush or bitmap
enum class HIcon : uint16_t { None = 0 };
enum class HCursor : uint16_t { None = 0 };
enum class HMenu : uint16_t { None = 0 };
enum class HAccel : uint16_t { None = 0 };

using WParam = uintptr_t;
using LParam = intptr_t;
using LResult = intptr_t;

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool isEmpty() const { return right <= left || bottom <= top; }
    bool operator==(const Rect&) const = default;
};

// 0x00BBGGRR, as the stored colour values use it.
using ColorRef = uint32_t;
constexpr ColorRef rgb(uint8_t r, uint8_t g, uint8_t b) {
    return ColorRef(r) | (ColorRef(g) << 8) | (ColorRef(b) << 16);
}
constexpr uint8_t redOf(ColorRef c) { return uint8_t(c); }
constexpr uint8_t greenOf(ColorRef c) { return uint8_t(c >> 8); }
constexpr uint8_t blueOf(ColorRef c) { return uint8_t(c >> 16); }

// 16-bit packing of two values into one 32-bit parameter.
constexpr uint32_t makeLong(uint16_t low, uint16_t high) { return uint32_t(low) | (uint32_t(high) << 16); }
constexpr uint16_t loWord(uint32_t v) { return uint16_t(v); }
constexpr uint16_t hiWord(uint32_t v) { return uint16_t(v >> 16); }

struct Message {
    Hwnd hwnd = Hwnd::None;
    uint16_t message = 0;
    WParam wParam = 0;
    LParam lParam = 0;
    uint32_t time = 0; // milliseconds since the platform started
    Point pt; // cursor position in screen coordinates when the message was queued
};

using WindowProc = LResult (*)(Hwnd, uint16_t message, WParam, LParam);

} // namespace plat
