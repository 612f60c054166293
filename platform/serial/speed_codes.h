#pragma once
// The speed field of the device control block: plain bits per second, or one of the newer
// driver's speed codes 0xFF10 and up.

#include <cstdint>

namespace plat::serial {

inline constexpr uint16_t kFirstSpeedCode = 0xFF10;

// Bits per second of a speed field; 0 when it names no speed the line can run at.
uint32_t bitsPerSecondOf(uint16_t speedField);
// The field for a speed: plain up to 57600, else its speed code (0 when there is none).
uint16_t speedFieldOf(uint32_t bitsPerSecond);

} // namespace plat::serial
