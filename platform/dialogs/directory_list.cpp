/*
 * Splits a path from its file pattern, lists the current directory against a pattern, and turns a
 * listed directory back into its name. The listing takes no path, so the directory part from
 * splitPathPattern must be made current first. Directories are listed in square brackets, which
 * directoryOfEntry looks for. File system errors are not thrown: they shorten the list or count as
 * "not a directory".
 */
#include "platform/dialogs/directory_list.h"

#include "platform/controls/list_items.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace plat {
namespace {

namespace fs = std::filesystem;

bool hasWildcard(const std::string& s) { return s.find_first_of("*?") != std::string::npos; }

bool isDirectory(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path.empty() ? "." : path, ec);
}

bool sameChar(char a, char b) {
    // std::tolower is undefined for negative values, which a plain char can give for bytes above
    // 127, hence the casts.
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

// Classic wildcard match with one backtracking point for the last '*'.
bool wildcardMatch(const std::string& name, const std::string& pattern) {
    size_t n = 0, p = 0, starP = std::string::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || sameChar(pattern[p], name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string::npos) {
            // The last '*' takes one more character and the rest is tried again. For "abab"
            // against "*ab", the pattern runs out after the first "ab", so the star grows to 1 and
            // then 2 characters, and "ab" matches the end.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Stars left over match nothing, so "ab" fits "ab*".
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

void sortNoCase(std::vector<std::string>& names) {
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return compareNoCase(a, b) < 0; });
}

} // namespace

PathPattern splitPathPattern(const std::string& pathPattern) {
    if (pathPattern.empty()) {
        return {"", "*.*"};
    }
    // An existing directory needs no slash: "sub" lists its contents, while a missing "sub" falls
    // through and becomes a file pattern.
    if (!hasWildcard(pathPattern) && isDirectory(pathPattern)) {
        return {pathPattern, "*.*"};
    }
    size_t slash = pathPattern.rfind('/');
    if (slash == std::string::npos) {
        return {"", pathPattern};
    }
    std::string directory = slash == 0 ? "/" : pathPattern.substr(0, slash);
    std::string pattern = pathPattern.substr(slash + 1);
    return {directory, pattern.empty() ? "*.*" : pattern};
}

bool matchesPattern(const std::string& name, const std::string& pattern) {
    if (pattern == "*.*" || pattern == "*") {
        return true;
    }
    // A trailing dot stands for "no extension": "README" is tried against "READ*" when the pattern
    // is "READ*.".
    if (name.find('.') == std::string::npos && pattern.size() > 1 && pattern.back() == '.') {
        return wildcardMatch(name, pattern.substr(0, pattern.size() - 1));
    }
    return wildcardMatch(name, pattern);
}

std::vector<std::string> directoryEntries(const std::string& pattern, bool withFiles, bool withDirectories) {
    std::vector<std::string> files, directories;
    std::error_code ec;
    for (fs::directory_iterator it(".", ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.') {
            continue;
        }
        std::error_code kindError;
        if (it->is_directory(kindError)) {
            // The pattern filters files only; directories are listed whatever their name, unless
            // it starts with a dot.
            directories.push_back(name);
        } else if (it->is_regular_file(kindError) && matchesPattern(name, pattern)) {
            files.push_back(name);
        }
    }
    std::vector<std::string> entries;
    if (withFiles) {
        sortNoCase(files);
        entries = std::move(files);
    }
    if (withDirectories) {
        if (fs::current_path(ec) != fs::path("/")) {
            entries.push_back("[..]");
        }
        sortNoCase(directories);
        for (const std::string& d : directories) {
            entries.push_back("[" + d + "]");
        }
    }
    return entries;
}

std::string directoryOfEntry(const std::string& entry) {
    if (entry.size() < 3 || entry.front() != '[' || entry.back() != ']') {
        return "";
    }
    // "[sub]" has 5 characters, so 3 are taken from index 1, giving "sub"; "[..]" gives "..".
    return entry.substr(1, entry.size() - 2);
}

} // namespace plat
