#pragma once
// A picture drawn in code at a scale: rows of 0xAARRGGBB, top row first, as the platform
// takes bitmaps, with scale × scale device pixels to each of the picture's own. The drawing
// calls take the picture's own pixels; drawing outside the picture is dropped.

#include "resources/pixel_font.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace resources {

struct PixelCanvas {
    PixelCanvas(int pictureWidth, int pictureHeight, int s, uint32_t background)
        : scale(s), width(pictureWidth * s), height(pictureHeight * s), px(size_t(width * height), background) {}
    int scale, width, height; // width and height in device pixels
    std::vector<uint32_t> px;

    void device(int x, int y, uint32_t c) {
        if (x >= 0 && y >= 0 && x < width && y < height) px[size_t(y * width + x)] = c;
    }
    uint32_t deviceAt(int x, int y) const { return px[size_t(y * width + x)]; }
    void fill(int x0, int y0, int x1, int y1, uint32_t c) {
        for (int y = y0 * scale; y < y1 * scale; ++y)
            for (int x = x0 * scale; x < x1 * scale; ++x) device(x, y, c);
    }
    void dot(int x, int y, uint32_t c) { fill(x, y, x + 1, y + 1, c); }
    void frame(int x0, int y0, int x1, int y1, uint32_t c) {
        fill(x0, y0, x1, y0 + 1, c);
        fill(x0, y1 - 1, x1, y1, c);
        fill(x0, y0, x0 + 1, y1, c);
        fill(x1 - 1, y0, x1, y1, c);
    }
    // One character of the pixel font, each of its pixels size × size of the picture's.
    void glyph(char ch, int x, int y, int size, uint32_t c) {
        const uint8_t* rows = PixelGlyph(ch);
        for (int row = 0; row < kGlyphHeight; ++row)
            for (int b = 0; b < kGlyphWidth; ++b)
                if (rows[row] & (0x10 >> b))
                    fill(x + size * b, y + size * row, x + size * (b + 1), y + size * (row + 1), c);
    }
};

} // namespace resources
