/*
 * Converts between the 16-bit speed field and bits per second, using one table both ways.
 */
#include "platform/serial/speed_codes.h"

namespace plat::serial {

namespace {

struct SpeedCode {
    uint16_t code;
    uint32_t bitsPerSecond;
};

constexpr SpeedCode kCodes[] = {
    {0xFF10, 110},   {0xFF11, 300},    {0xFF12, 600},   {0xFF13, 1200},  {0xFF14, 2400},
    {0xFF15, 4800},  {0xFF16, 9600},   {0xFF17, 14400}, {0xFF18, 19200}, {0xFF1B, 38400},
    {0xFF1F, 57600}, {0xFF23, 115200}, {0xFF27, 0},
};

} // namespace

uint32_t bitsPerSecondOf(uint16_t speedField) {
    if (speedField < kFirstSpeedCode) return speedField;
    for (const SpeedCode& c : kCodes)
        if (c.code == speedField) return c.bitsPerSecond;
    return 0;
}

uint16_t speedFieldOf(uint32_t bitsPerSecond) {
    // Plain values up to 57600 stay below the first code, 0xFF10 (65280), so the two ranges cannot
    // mix; 115200 would not fit and becomes 0xFF23.
    if (bitsPerSecond <= 57600) return uint16_t(bitsPerSecond);
    for (const SpeedCode& c : kCodes)
        if (c.bitsPerSecond == bitsPerSecond) return c.code;
    return 0;
}

} // namespace plat::serial
