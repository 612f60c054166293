#pragma once
// The library's own string table, registered with the platform when the library is loaded.

#include "platform/resources.h"

#include <span>

std::span<const plat::StringResource> LibraryStrings();
