#pragma once
// The PC code page 437 of the terminal font: what each 8-bit cell code looks like, and back.
// Codes 0x01-0x1F and 0x7F are the font's pictographs (☺ ♥ ♪ ... ⌂), not controls, so the
// system converters (iconv's IBM437, ICU) cannot stand in for this table.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace plat {

// The character the font shows for code; code 0 shows as a blank.
char32_t cp437ToUnicode(uint8_t code);
// The code showing c, or -1 when the code page has no such character.
int unicodeToCp437(char32_t c);
// Cells or bytes of the code page as UTF-8 text (clipboard, printing, text dumps).
std::string cp437ToUtf8(const uint8_t* codes, size_t count);
// Typed or pasted UTF-8 back to codes; characters the code page lacks, and broken UTF-8,
// become replacement.
std::string utf8ToCp437(std::string_view utf8, char replacement = '?');

} // namespace plat
