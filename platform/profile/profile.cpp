/*
 * Implements the profile calls on top of the file, text and platform layers. A read loads the file
 * anew, takes the value found there, then the platform's answer for the two platform files, and
 * last the caller's default. A write loads the whole file, applies its changes in memory and
 * replaces the file once. No state is kept between calls, so a read sees what the last successful
 * write left.
 */
#include "platform/profile.h"

#include "platform/profile/ini_files.h"
#include "platform/profile/platform_defaults.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <strings.h>

namespace plat {
namespace {

int copyOut(const std::string& value, char* buffer, int size) {
    if (!buffer || size <= 0) return 0;
    // One byte is kept for the NUL, and the text ends early at a NUL inside it. "abcdef" into a
    // buffer of 5 copies "abcd" and returns 4.
    size_t length = std::min(strnlen(value.c_str(), value.size()), size_t(size - 1));
    std::memcpy(buffer, value.data(), length);
    buffer[length] = '\0';
    return int(length);
}

// Key names one after another, each ended by a NUL, the list ended by one more NUL; cut
// at a whole name when the buffer is too small. Answers the bytes before the last NUL.
int copyKeyList(const std::vector<std::string>& keys, char* buffer, int size) {
    if (!buffer || size <= 0) return 0;
    size_t used = 0;
    for (const std::string& key : keys) {
        // The 2 covers this name's NUL and the one that ends the list. "ab" and "cd" need 7 bytes
        // and return 6; with 6 bytes only "ab" fits and 3 is returned.
        if (used + key.size() + 2 > size_t(size)) break;
        std::memcpy(buffer + used, key.c_str(), key.size() + 1);
        used += key.size() + 1;
    }
    buffer[used] = '\0';
    // An empty list also gets two NULs, so a caller that looks for the double NUL finds it.
    if (used == 0 && size > 1) buffer[1] = '\0';
    return int(used);
}

// Blanks, a sign and the digits that follow; nothing when there are no digits.
std::optional<int> parseInt(const std::string& text) {
    const char* p = text.c_str();
    while (*p == ' ' || *p == '\t') ++p;
    bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    if (*p < '0' || *p > '9') return std::nullopt;
    long long value = 0;
    // The cap keeps a long row of digits from overflowing, yet lies far enough outside the int
    // range that the clamp below still gives INT_MAX or INT_MIN.
    for (; *p >= '0' && *p <= '9'; ++p) value = std::min(value * 10 + (*p - '0'), 1LL << 40);
    return int(std::clamp<long long>(negative ? -value : value, INT_MIN, INT_MAX));
}

struct Source {
    const char* file;
    bool platform; // the platform's own file: it answers what the file does not say
};

std::optional<std::string> lookup(Source source, const char* section, const char* key) {
    if (!section || !key) return std::nullopt;
    profile::IniText text = profile::readIniPrefix(profile::resolveFileName(source.file));
    // A key present with nothing after its '=' counts as found, so its empty value hides both the
    // platform's answer and the default.
    if (auto value = profile::findValue(text, section, key)) return value;
    if (source.platform) return profile::platformValue(source.file, section, key);
    return std::nullopt;
}

std::vector<std::string> keyList(Source source, const char* section) {
    profile::IniText text = profile::readIniPrefix(profile::resolveFileName(source.file));
    std::vector<std::string> keys = profile::keysOf(text, section);
    if (!source.platform) return keys;
    // The file's keys come first; a platform key is added only when the file does not already name
    // it in some spelling.
    for (const std::string& key : profile::platformKeys(source.file, section)) {
        bool known = std::any_of(keys.begin(), keys.end(),
                                 [&](const std::string& k) { return strcasecmp(k.c_str(), key.c_str()) == 0; });
        if (!known) keys.push_back(key);
    }
    return keys;
}

int readString(Source source, const char* section, const char* key, const char* defaultValue, char* buffer, int size) {
    if (!section) return copyOut("", buffer, size);
    // A null key asks for the names in the section, and the default value plays no part.
    if (!key) return copyKeyList(keyList(source, section), buffer, size);
    std::optional<std::string> value = lookup(source, section, key);
    return copyOut(value ? *value : std::string(defaultValue ? defaultValue : ""), buffer, size);
}

int readInt(Source source, const char* section, const char* key, int defaultValue) {
    std::optional<std::string> value = lookup(source, section, key);
    // Text that does not start with a number, such as "abc", gives the default, while "12abc"
    // gives 12.
    return (value ? parseInt(*value) : std::nullopt).value_or(defaultValue);
}

} // namespace

int getPrivateProfileString(const char* section, const char* key, const char* defaultValue, char* buffer, int size,
                            const char* file) {
    // Without the platform flag, even "win.ini" is answered from the file alone here.
    return readString({file, false}, section, key, defaultValue, buffer, size);
}

int getPrivateProfileInt(const char* section, const char* key, int defaultValue, const char* file) {
    return readInt({file, false}, section, key, defaultValue);
}

bool writePrivateProfileString(const char* section, const char* key, const char* value, const char* file) {
    if (!key) return false;
    const ProfileEntry entry{key, value};
    return writePrivateProfileStrings(section, std::span<const ProfileEntry>(&entry, 1), file);
}

bool writePrivateProfileStrings(const char* section, std::span<const ProfileEntry> entries, const char* file) {
    if (!section) return false;
    std::string path = profile::resolveFileName(file);
    std::optional<profile::IniText> text = profile::readIni(path);
    // An unreadable or oversized file is left untouched, since rewriting it from partial text
    // would lose data.
    if (!text) return false;
    for (const ProfileEntry& entry : entries) {
        // Returning here drops the changes already made in memory, so either all entries reach the
        // file or none do.
        if (!entry.key) return false;
        profile::setValue(*text, section, entry.key, entry.value);
    }
    return profile::replaceIni(path, *text);
}

int getProfileFilePath(const char* file, char* buffer, int size) {
    // A path that does not fit is cut, and the result counts only the bytes copied.
    return copyOut(profile::resolveFileName(file), buffer, size);
}

int getProfileString(const char* section, const char* key, const char* defaultValue, char* buffer, int size) {
    // A value written to "win.ini" with writePrivateProfileString() lands in the file read here,
    // and so overrides the platform's answer.
    return readString({profile::kWinIni, true}, section, key, defaultValue, buffer, size);
}

int getProfileInt(const char* section, const char* key, int defaultValue) {
    return readInt({profile::kWinIni, true}, section, key, defaultValue);
}

int getSystemProfileString(const char* section, const char* key, const char* defaultValue, char* buffer, int size) {
    return readString({profile::kSystemIni, true}, section, key, defaultValue, buffer, size);
}

} // namespace plat
