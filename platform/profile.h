#pragma once
// Initialisation files: "[section]" headers and "key=value" lines. Reading never fails:
// a missing file, section or key gives the default. Writing keeps every other line of the
// file (comments, other keys and sections, their order) as it was.

#include <span>

namespace plat {

// Copies the value of key in section of file (or the default) into buffer, cut to size-1
// bytes and NUL-terminated; returns the number of bytes copied. Section and key names
// match case-insensitively. A relative file name is taken in the program's directory, its
// case ignored. A null key lists the section's key names instead, each ended by a NUL and
// the list by one more.
int getPrivateProfileString(const char* section, const char* key, const char* defaultValue, char* buffer, int size,
                            const char* file);
// The value as a decimal integer, or the default when it is missing or not a number.
int getPrivateProfileInt(const char* section, const char* key, int defaultValue, const char* file);
// Sets key in section (creating either), or removes the key when value is null; a value
// stops at its first line break. The file is replaced whole, by a new file renamed over it.
// Returns false when the file cannot be read or written; the old file is then untouched.
bool writePrivateProfileString(const char* section, const char* key, const char* value, const char* file);

// Sets several keys of one section in one replacement of the file, in their order, so
// that either all of them are written or none.
struct ProfileEntry {
    const char* key;
    const char* value;
};
bool writePrivateProfileStrings(const char* section, std::span<const ProfileEntry> entries, const char* file);

// The path a file name of the calls above stands for; cut to size-1 bytes and
// NUL-terminated. Returns the number of bytes copied.
int getProfileFilePath(const char* file, char* buffer, int size);

// The platform's own files in the program's directory: "win.ini" (sections "windows",
// "devices", "intl") and "system.ini" (section "386enh"), with defaults when absent.
int getProfileString(const char* section, const char* key, const char* defaultValue, char* buffer, int size);
int getProfileInt(const char* section, const char* key, int defaultValue);
int getSystemProfileString(const char* section, const char* key, const char* defaultValue, char* buffer, int size);

// The program's directory: its HOME variable (platform/program.h), else
// $XDG_CONFIG_HOME/<its folder>, else ~/.config/<its folder>; created on first use. Ends
// without a slash.
const char* programDirectory();

} // namespace plat
