#pragma once
// Starting a program that runs on its own, as a grandchild, so no zombie is left for us to
// reap.

#include <string>
#include <vector>

namespace plat {

// Starts args[0] (searched on PATH) with args; true when it started.
bool spawnDetached(std::vector<std::string> args);

} // namespace plat
