#pragma once
// The program's two icons, drawn in code: 2000 (idle) and 2005 (a session runs). The
// desktop's icons of the program are the idle picture at each size (tools/ostra-icon).

#include <cstdint>
#include <span>
#include <vector>

inline constexpr unsigned kIdleIcon = 2000;
inline constexpr unsigned kSessionIcon = 2005;
// The pictures are drawn on a grid of this many points a side.
inline constexpr int kProgramIconGrid = 32;

// One filled rectangle of a picture, in grid points (x1 and y1 excluded), 0xAARRGGBB.
struct IconRectangle {
    int x0, y0, x1, y1;
    uint32_t color;
};

// The rectangles of the idle picture, back to front.
std::span<const IconRectangle> IdleIconRectangles();
// The idle picture at size × size pixels, rows top first.
std::vector<uint32_t> IdleIconPixels(int size);

// Adds both icons to the program's resources (once).
void RegisterProgramIcons();
