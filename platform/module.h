#pragma once
// Modules (the program and its library) and the library start-up: a library announces its
// entries when it is loaded; the platform calls them once the toolkit runs, before the
// program's own start-up, and calls the exit entries when the program ends.

#include "platform/types.h"

namespace plat {

// Returns 0 to refuse the load (start-up then fails).
using LibraryInit = int (*)(HInstance instance);
using LibraryExit = int (*)();

void registerLibrary(HInstance instance, LibraryInit init, LibraryExit exit);
// Calls every registered init entry once; false when one refused.
bool startLibraries();
// Calls the exit entries of the started libraries, last started first.
void stopLibraries();

} // namespace plat
