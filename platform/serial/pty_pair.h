#pragma once
// A pseudo-terminal: our end (the master, non-blocking) and the path of the other end, for
// the program that sits on it.

#include <string>

namespace plat::serial {

struct PtyPair {
    int master = -1;
    std::string slavePath;
};

// false (errno says why) when no pseudo-terminal can be had.
bool openPtyPair(PtyPair& pair);

} // namespace plat::serial
