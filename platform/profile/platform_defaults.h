#pragma once
// The values the platform itself answers for its own files when they do not say otherwise:
// the printers, the default printer, the locale's time settings, the serial driver choice.

#include <optional>
#include <string>
#include <vector>

namespace plat::profile {

inline constexpr const char* kWinIni = "win.ini";
inline constexpr const char* kSystemIni = "system.ini";

std::optional<std::string> platformValue(const char* file, const char* section, const char* key);
std::vector<std::string> platformKeys(const char* file, const char* section);

} // namespace plat::profile
