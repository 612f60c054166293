#pragma once
// HostSettings: the host-mode set-up kept in the Session and stored in the configuration
// file ("Host", "Host Upload Dir", "Host Default Dir").

#include <cstddef>
#include <cstdint>

struct HostSettings {
    int16_t openSystem; // 1 when "Open System" is checked
    char fileSpecification[13]; // e.g. "*.*"
    char uploadDirectory[80];
    char defaultDirectory[80];
    char usersFileName[13]; // users file name without directory
};

inline constexpr size_t kHostSettingsBytes = 188;
static_assert(sizeof(HostSettings) == kHostSettingsBytes);
