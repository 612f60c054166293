#pragma once
// Session group 5: terminal emulation state (window geometry, screen buffer, interpreter,
// colours, scroll-back ring indexes, paint state).

#include "platform/types.h"

#include <cstdint>

struct SessionTerminal {
    int16_t scrollbackIndex;
    int16_t readIndex;
    int16_t oldestIndex;
    int16_t writeIndex;
    int16_t scrollbackCount;
    plat::HDc paintDC;
    plat::HGdi terminalFont;
};
