#pragma once
// The name a received file is stored under: what the far side sent, kept inside the
// receive directory whatever it holds.

#include <string>
#include <string_view>

// Longest name stored; longer names are cut, so the name fits transferFileName.
constexpr size_t kLongestReceivedName = 127;

// The last component of name (after the last '/', '\' or ':'), with control characters
// replaced by '_' and cut to kLongestReceivedName. Empty when nothing usable is left
// (an empty name, "." or "..").
std::string SafeReceivedName(std::string_view name);
