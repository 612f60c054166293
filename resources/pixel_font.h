#pragma once
// A 5 × 7 pixel font for the labels of the tool-bar pictures: capitals, digits and a few signs.

#include <cstdint>

// The seven rows of a character, the low five bits each, the leftmost pixel in bit 4; a
// character the font lacks is blank.
const uint8_t* PixelGlyph(char c);
inline constexpr int kGlyphWidth = 5;
inline constexpr int kGlyphHeight = 7;
