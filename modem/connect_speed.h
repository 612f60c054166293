#pragma once
// The speed a modem reports in its CONNECT line, as a speed code: 0 to 11 are the port's
// speeds, 13 to 19 modem speeds the port cannot be set to.

#include <cstdint>

// A connection whose speed is unknown or not given: it keeps the port's speed.
inline constexpr int16_t kSpeedUnknown = 12;
inline constexpr int16_t kLastPortSpeedCode = 11;

// The speed code of the text's first token (up to a blank, "/" or the line's end), 0 when
// the table does not know it.
int16_t SpeedFromText(const char* text);
