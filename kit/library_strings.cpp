// The library's own string table: the labels of the twelve lamps of the lights bar.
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
    {10, "RI"}, // ring indicator
    {11, "CS"}, // clear to send
    {12, "RS"}, // request to send (ours)
};

// Loaded with the library, so the lamps find their labels before the library starts.
const bool kRegistered = (plat::registerStrings(plat::kLibraryInstance, kStrings), true);

} // namespace

std::span<const plat::StringResource> LibraryStrings() { return kStrings; }
