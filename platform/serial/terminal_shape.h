#pragma once
// What the program's terminal is: its type name and size. Links whose far side cares (a
// telnet server's TTYPE and NAWS, a program on a pseudo-terminal) are told at open and on
// every change.

#include <cstdint>
#include <string>

namespace plat::serial {

struct TerminalShape {
    std::string type = "ANSI"; // "ANSI", "VT100" or "DUMB"
    uint16_t rows = 24;
    uint16_t columns = 80;
};

// The shape last set by setCommTerminal (the defaults before that).
const TerminalShape& currentTerminalShape();

} // namespace plat::serial
