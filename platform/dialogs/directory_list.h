#pragma once
// The file-system side of a dialog's directory list: splitting "path/pattern" in two,
// matching names to a pattern, and the sorted entries of a directory. Private to platform/.

#include <string>
#include <vector>

namespace plat {

struct PathPattern {
    std::string directory; // "" for the current directory
    std::string pattern; // "*.*" when none is given
};
// "a/b/*.log" -> {"a/b", "*.log"}; "/x" -> {"/", "x"}; a path naming a directory
// ("sub", "..", "sub/") -> {that directory, "*.*"}.
PathPattern splitPathPattern(const std::string& pathPattern);

// Wildcards '*' and '?', case-insensitive; "*.*" also matches names without a dot, and a
// pattern "x." matches "x".
bool matchesPattern(const std::string& name, const std::string& pattern);

// The entries of the current directory: plain files matching pattern (unless onlyDirectories),
// then (when withDirectories) "[..]" except at the root, then the subdirectories as "[name]".
// Each group sorted case-insensitively; names starting with "." are left out.
std::vector<std::string> directoryEntries(const std::string& pattern, bool withFiles, bool withDirectories);

// "[name]" -> "name"; empty when entry is not a directory entry.
std::string directoryOfEntry(const std::string& entry);

} // namespace plat
