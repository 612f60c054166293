#pragma once
// Finding files by pattern and starting other programs, for the script language.

#include <string>
#include <vector>

namespace plat {

// The plain files matching "dir/pattern" (wildcards '*' and '?', case-insensitive; no
// directory: the current one), names only, sorted case-insensitively.
std::vector<std::string> matchingFiles(const std::string& pathPattern);

// Starts a program (its path or name on the search path, then its arguments, separated by
// blanks) without waiting for it. False when it cannot be started.
bool startProgram(const std::string& commandLine);

} // namespace plat
