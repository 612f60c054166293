// The library's own string table: the labels of the nine lamps of the lights bar.
#include "kit/library_strings.h"

namespace {

constexpr plat::StringResource kStrings[] = {
    {1, "IM"}, // modem initialisation
    {2, "HS"}, // high speed
    {3, "AA"}, // auto answer
    {4, "CD"}, // carrier detect
    {5, "OH"}, // off hook
    {6, "RD"}, // receive data
    {7, "SD"}, // send data
    {8, "TR"}, // terminal ready
    {9, "MR"}, // modem ready
};

// Loaded with the library, so the lamps find their labels before the library starts.
const bool kRegistered = (plat::registerStrings(plat::kLibraryInstance, kStrings), true);

} // namespace

std::span<const plat::StringResource> LibraryStrings() { return kStrings; }
