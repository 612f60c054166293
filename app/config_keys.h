#pragma once
// The keys of the configuration file: name (a string number), value format, default text
// and the Session fields the value fills, in the order they are read.

#include "kit/util/util_api.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct Session;

struct ConfigKey {
    uint16_t name;
    const char* format; // "%d", "~%s~" ... as ScanFields reads it
    const char* defaultText; // null: the program's directory
    std::vector<ScanTarget> (*fields)(Session&);
    // The stored text when it is not the fields in format; null for the plain case.
    std::string (*writeValue)(Session&) = nullptr;
};

std::span<const ConfigKey> ConfigKeysInReadOrder();
std::span<const uint16_t> ConfigKeysInWriteOrder();
const ConfigKey& ConfigKeyNamed(uint16_t name);

// String numbers of keys that the read and write steps treat on their own.
inline constexpr uint16_t kKeySave = 2559;
inline constexpr uint16_t kKeyVersion = 2594;
inline constexpr uint16_t kKeyTerminal = 2546;
inline constexpr uint16_t kKeyComPort = 2542;
inline constexpr uint16_t kKeyKermit = 2607;
