/*
 * Decides whether dialog input is acceptable, mostly by looking for refused characters. The checks
 * of paths and file names also change the caller's buffer, and ISVALIDPATH goes on to act on the
 * file system through CHGDIR and MKDIR.
 */
#include "kit/util/util_api.h"

#include <cstring>

namespace {

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
// strchr also finds the set's own terminator, so a NUL is ruled out first.
bool contains(const char* set, char c) { return c && std::strchr(set, c); }

constexpr const char* kForbiddenInFileNames = " ?*<>|+/\\";
constexpr const char* kRefusedModemCommands = "AEDVQZaedvqz";
constexpr const char* kExtendedCommandPrefixes = "%&\\@*";
constexpr int kMaxNameLength = 8;

} // namespace

int16_t ISVALIDNUMBER(int16_t value, int16_t translated, int16_t lowest, int16_t highest) {
    return translated != 0 && lowest <= value && value <= highest;
}

int16_t ISVALIDFUNCTIONKEY(const char* text) { return !std::strchr(text, '~'); }

int16_t ISVALIDTITLE(const char* text) { return !std::strchr(text, '~') && !std::strchr(text, '*'); }

int16_t ISVALIDPHONE(const char* text) {
    for (const char* p = text; *p; ++p)
        if (*p == '~' || isLetter(*p)) return 0;
    return 1;
}

int16_t ISVALIDINITSTRING(const char* text) {
    bool skip = false;
    for (const char* p = text; *p; ++p) {
        if (skip) {
            skip = false;
            continue;
        }
        if (contains(kRefusedModemCommands, *p)) return 0;
        // A prefix takes the next character with it unchecked: "&D2" passes, while "D2" alone is
        // refused.
        skip = contains(kExtendedCommandPrefixes, *p);
    }
    return 1;
}

int16_t ISVALIDPATH(char* path) {
    if (path[0] != '/') return 0;
    size_t length = std::strlen(path);
    if (length > 1 && path[length - 1] == '/') path[--length] = '\0';
    // MKDIR is tried only when the directory cannot be made current, and not for "/".
    return CHGDIR(path) == 0 || length == 1 || MKDIR(path) == 0;
}

int16_t ISVALIDFILENAME(char* name, const char* extension) {
    if (!name[0]) return 0;
    int count = 0;
    for (char* p = name; *p; ++p) {
        if (*p == '.') return std::strncmp(p + 1, extension, std::strlen(extension)) == 0;
        if (contains(kForbiddenInFileNames, *p) || ++count > kMaxNameLength) return 0;
    }
    // Only a name without a dot gets here, with at most 8 characters; the dot and the terminator
    // complete the 10 bytes needed besides the extension.
    std::strcat(name, ".");
    std::strcat(name, extension);
    return 1;
}
