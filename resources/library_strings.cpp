// The library's own string table: the labels of the nine lamps of the lights bar.
#include "resources/tables.h"

namespace resources {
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

} // namespace

std::span<const plat::StringResource> libraryStrings() { return kStrings; }

} // namespace resources
