#pragma once
// The kernel's line settings (termios2) for a port's line settings: raw, with the speed as
// its standard constant where there is one (so other tools show it), else as a number.

#include "platform/serial/port_link.h"

#include <asm/termbits.h>

namespace plat::serial {

// The settings with the line's own fields (what the kernel keeps beyond ours) from current.
termios2 lineTermios(const LineSettings& settings, const termios2& current);

} // namespace plat::serial
