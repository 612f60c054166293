#pragma once
// A picture drawn in code, pixel by pixel: rows of 0xAARRGGBB, top row first, as the
// platform takes bitmaps. Drawing outside the picture is dropped.

#include "resources/pixel_font.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace resources {

template <int Width, int Height>
struct PixelCanvas {
    explicit PixelCanvas(uint32_t background) : px(size_t(Width * Height), background) {}
    std::vector<uint32_t> px;
    void dot(int x, int y, uint32_t c) {
        if (x >= 0 && y >= 0 && x < Width && y < Height) px[size_t(y * Width + x)] = c;
    }
    void fill(int x0, int y0, int x1, int y1, uint32_t c) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) dot(x, y, c);
    }
    void frame(int x0, int y0, int x1, int y1, uint32_t c) {
        fill(x0, y0, x1, y0 + 1, c);
        fill(x0, y1 - 1, x1, y1, c);
        fill(x0, y0, x0 + 1, y1, c);
        fill(x1 - 1, y0, x1, y1, c);
    }
    // One character of the pixel font, each pixel scale × scale.
    void glyph(char ch, int x, int y, int scale, uint32_t c) {
        const uint8_t* rows = PixelGlyph(ch);
        for (int row = 0; row < kGlyphHeight; ++row)
            for (int b = 0; b < kGlyphWidth; ++b)
                if (rows[row] & (0x10 >> b))
                    fill(x + scale * b, y + scale * row, x + scale * (b + 1), y + scale * (row + 1), c);
    }
};

} // namespace resources
