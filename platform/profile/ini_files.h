#pragma once
// Reading and replacing whole initialisation files.

#include "platform/profile/ini_text.h"

#include <optional>
#include <string>

namespace plat::profile {

// A relative name in the program's directory, matched case-insensitively against the
// files there; an absolute name as it is.
std::string resolveFileName(const char* file);

// The file's text for rewriting; an empty text when it is missing. Nothing when it cannot
// be read or is too large to be rewritten safely.
std::optional<IniText> readIni(const std::string& path);
IniText readIniPrefix(const std::string& path); // for reading only: as much as can be read

// Writes a new file beside the old one and renames it over it, so the old file stays
// whole until the new one is complete.
bool replaceIni(const std::string& path, const IniText& text);

} // namespace plat::profile
