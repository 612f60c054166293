/*
 * Splits the text of an initialisation file into lines, finds sections and keys in them, and edits
 * single lines. Lookups and edits share locate(), so a value is written to the same line it would
 * be read from. Nothing is normalised on the way in, which lets joinIni() give back exactly the
 * bytes parseIni() received when no edit was made.
 */
#include "platform/profile/ini_text.h"

#include <cstring>
#include <strings.h>

namespace plat::profile {
namespace {

std::string_view trim(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

bool hasCr(const std::string& line) { return !line.empty() && line.back() == '\r'; }

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// The section a line opens, or nothing when it is no section header.
std::optional<std::string_view> sectionOf(std::string_view line) {
    std::string_view t = trim(line);
    if (t.empty() || t.front() != '[') return std::nullopt;
    t.remove_prefix(1);
    // Without a closing bracket find gives npos and substr takes the rest, so "[abc" still opens
    // abc. Text after the bracket is ignored.
    size_t close = t.find(']');
    return trim(t.substr(0, close));
}

struct KeyLine {
    std::string_view key;
    std::string_view value;
};

std::optional<KeyLine> keyOf(std::string_view line) {
    std::string_view t = trim(line);
    if (t.empty() || t.front() == ';') return std::nullopt;
    // The first '=' divides the line, so "a = b=c" has the key "a" and the value "b=c".
    size_t equals = t.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    return KeyLine{trim(t.substr(0, equals)), trim(t.substr(equals + 1))};
}

struct Place {
    size_t sectionLine = std::string::npos; // header of the first matching section
    size_t keyLine = std::string::npos; // first line of the key inside it
    size_t lastContent = std::string::npos; // its last key line, or its header
};

// Walks the lines once and stops at the header after the first matching section, so a later
// section of the same name is not seen. With the lines "[a]", "x=1", "", "[b]", looking for y in a
// gives sectionLine 0, lastContent 1 and no keyLine.
Place locate(const IniText& text, std::string_view section, std::string_view key) {
    Place place;
    bool inside = false;
    for (size_t i = 0; i < text.lines.size(); ++i) {
        const std::string& line = text.lines[i];
        if (auto name = sectionOf(line)) {
            if (inside) break;
            inside = sameName(*name, section);
            if (inside) place.sectionLine = place.lastContent = i;
            continue;
        }
        if (!inside) continue;
        auto entry = keyOf(line);
        // Blank lines and comments do not count, so a new key goes above those that trail the
        // section.
        if (entry) place.lastContent = i;
        if (entry && place.keyLine == std::string::npos && sameName(entry->key, key)) place.keyLine = i;
    }
    return place;
}

} // namespace

IniText parseIni(std::string_view bytes) {
    IniText text;
    // Remembers whether the last line was ended: "a\n" and "a" both give one line, and only this
    // flag tells them apart.
    text.endsWithNewline = bytes.empty() || bytes.back() == '\n';
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        text.lines.emplace_back(bytes.substr(start, end - start));
        // Without a final '\n' this moves start past the end, which also ends the loop.
        start = end + 1;
    }
    text.crlf = !text.lines.empty() && hasCr(text.lines.front());
    return text;
}

std::string joinIni(const IniText& text) {
    std::string out;
    for (size_t i = 0; i < text.lines.size(); ++i) {
        out += text.lines[i];
        if (i + 1 < text.lines.size() || text.endsWithNewline) out += '\n';
    }
    return out;
}

std::optional<std::string> findValue(const IniText& text, std::string_view section, std::string_view key) {
    Place place = locate(text, section, key);
    if (place.keyLine == std::string::npos) return std::nullopt;
    // keyOf() cannot come back empty here, since locate() sets keyLine only on lines it parsed.
    return std::string(keyOf(text.lines[place.keyLine])->value);
}

std::vector<std::string> keysOf(const IniText& text, std::string_view section) {
    std::vector<std::string> keys;
    bool inside = false;
    for (const std::string& line : text.lines) {
        if (auto name = sectionOf(line)) {
            if (inside) break;
            inside = sameName(*name, section);
            continue;
        }
        auto entry = keyOf(line);
        if (!inside || !entry || entry->key.empty()) continue;
        bool known = false;
        // The first spelling of a repeated key is the one listed, just as its first line is the
        // one findValue() reads.
        for (const std::string& key : keys) known = known || sameName(key, entry->key);
        if (!known) keys.emplace_back(entry->key);
    }
    return keys;
}

void setValue(IniText& text, std::string_view section, std::string_view key, const char* value) {
    Place place = locate(text, section, key);
    if (!value) {
        // Removing a key that is not there leaves the text as it was.
        if (place.keyLine != std::string::npos) text.lines.erase(text.lines.begin() + long(place.keyLine));
        return;
    }
    std::string_view kept(value, strcspn(value, "\r\n"));
    std::string line = std::string(key) + "=" + std::string(kept);
    // A new line ends like the line it replaces or follows, so CR LF files stay CR LF.
    auto endingOf = [](const std::string& neighbour) { return hasCr(neighbour) ? "\r" : ""; };
    if (place.keyLine != std::string::npos) {
        text.lines[place.keyLine] = line + endingOf(text.lines[place.keyLine]);
        return;
    }
    // A line may now be added at the very end, so the text must end with a newline even if the
    // file did not.
    text.endsWithNewline = true;
    if (place.sectionLine == std::string::npos) {
        std::string eol = text.crlf ? "\r" : "";
        // A blank line sets the new section apart, unless the text is empty or already ends with
        // one.
        if (!text.lines.empty() && !trim(text.lines.back()).empty()) text.lines.push_back(eol);
        text.lines.push_back("[" + std::string(section) + "]" + eol);
        text.lines.push_back(line + eol);
        return;
    }
    // Goes right after the last key line, or after the header when the section has no keys.
    std::string after = line + endingOf(text.lines[place.lastContent]);
    text.lines.insert(text.lines.begin() + long(place.lastContent) + 1, after);
}

} // namespace plat::profile
