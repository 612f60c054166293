#pragma once
// The text of an initialisation file as its lines, byte for byte, with the lookups and the
// one edit the profile services need. Lines that are not "[section]" or "key=value"
// (comments, junk) are kept and skipped.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat::profile {

struct IniText {
    std::vector<std::string> lines; // without their '\n'; a CR of a CR LF file stays
    bool endsWithNewline = true;
    bool crlf = false; // new lines get a CR too
};

IniText parseIni(std::string_view bytes);
std::string joinIni(const IniText& text);

// The value of the first line of key in the first section named section (both matched
// case-insensitively), blanks trimmed at both ends.
std::optional<std::string> findValue(const IniText& text, std::string_view section, std::string_view key);

// The distinct key names of the first section named section, in file order.
std::vector<std::string> keysOf(const IniText& text, std::string_view section);

// Replaces the first line of key in section, or adds it at the end of the section (adding
// the section at the end of the file when there is none). A null value removes the line.
// A value stops at its first line break, so it can never add lines of its own.
void setValue(IniText& text, std::string_view section, std::string_view key, const char* value);

} // namespace plat::profile
