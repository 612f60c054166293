#pragma once
// lrzsz against itself over the line simulator: sz behind it, rz on a socket pair on the
// simulator's own side.

#include <cstddef>
#include <string>

// Seconds from the start until both have ended with the file whole; -1 otherwise.
double RunPeerPair(const std::string& directory, const std::string& line, size_t bytes);
