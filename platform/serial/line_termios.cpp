/*
 * Builds the kernel's termios2 from a port's settings. The helpers each turn one setting into
 * control flags, and lineTermios() joins them over a copy of the current state. It replaces the
 * input, output, local and control flags whole, so no earlier mode survives, and keeps what it
 * does not assign, such as the other control characters.
 */
#include "platform/serial/line_termios.h"

#include <cstdint>

namespace plat::serial {

namespace {

struct StandardSpeed {
    uint32_t bitsPerSecond;
    unsigned constant;
};

constexpr StandardSpeed kStandardSpeeds[] = {
    {50, B50},           {75, B75},           {110, B110},         {134, B134},         {150, B150},
    {200, B200},         {300, B300},         {600, B600},         {1200, B1200},       {1800, B1800},
    {2400, B2400},       {4800, B4800},       {9600, B9600},       {19200, B19200},     {38400, B38400},
    {57600, B57600},     {115200, B115200},   {230400, B230400},   {460800, B460800},   {500000, B500000},
    {576000, B576000},   {921600, B921600},   {1000000, B1000000}, {1152000, B1152000}, {1500000, B1500000},
    {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000}, {3500000, B3500000}, {4000000, B4000000},
};

// The standard constant of a speed, else BOTHER (the speed is then taken as a number).
unsigned speedFlag(uint32_t bitsPerSecond) {
    // Only an exact match counts: 115200 gives B115200, while 250000 is not in the table and gives
    // BOTHER.
    for (const StandardSpeed& s : kStandardSpeeds)
        if (s.bitsPerSecond == bitsPerSecond) return s.constant;
    return BOTHER;
}

unsigned dataBitsFlag(uint8_t bits) {
    switch (bits) {
    case 5: return CS5;
    case 6: return CS6;
    case 7: return CS7;
    default: return CS8;
    }
}

// PARODD alone means odd parity; with CMSPAR the same bit means mark and its absence space.
unsigned parityFlags(uint8_t parity) {
    switch (parity) {
    case 1: return PARENB | PARODD;
    case 2: return PARENB;
    case 3: return PARENB | PARODD | CMSPAR; // mark
    case 4: return PARENB | CMSPAR; // space
    default: return 0;
    }
}

} // namespace

termios2 lineTermios(const LineSettings& s, const termios2& current) {
    termios2 t = current;
    // With INPCK and no IGNPAR, a byte that fails its parity check reads as zero instead of
    // vanishing.
    t.c_iflag = s.parity != 0 ? INPCK : IGNPAR;
    if (s.xonXoffOutput) t.c_iflag |= IXON;
    if (s.xonXoffInput) t.c_iflag |= IXOFF;
    t.c_oflag = 0;
    t.c_lflag = 0;
    // CLOCAL keeps the carrier line from blocking an open or hanging up the port.
    t.c_cflag = CREAD | CLOCAL | speedFlag(s.bitsPerSecond) | dataBitsFlag(s.dataBits) | parityFlags(s.parity);
    if (s.stopBits != 0) t.c_cflag |= CSTOPB; // one and a half stop bits exist only for 5 data bits: two
    if (s.rtsCtsFlow) t.c_cflag |= CRTSCTS;
    t.c_ispeed = t.c_ospeed = s.bitsPerSecond;
    t.c_cc[VSTART] = s.xonChar;
    t.c_cc[VSTOP] = s.xoffChar;
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    return t;
}

} // namespace plat::serial
