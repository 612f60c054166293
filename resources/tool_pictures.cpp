// The pictures of the tool bar, drawn in code: for each tool a symbol above its name, for
// each script button a scroll with its number (the bar writes the script's name below it),
// each also in a greyed, embossed form for when the button is disabled.

#include "resources/pixel_canvas.h"
#include "resources/pixel_font.h"
#include "resources/tables.h"

#include "platform/gdi.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace resources {
namespace {

// Sizes in picture pixels; at scale 2 a bitmap has 108 × 68 device pixels.
constexpr int kWidth = 54, kHeight = 34;
// kFace doubles as the "nothing drawn here" colour: Greyed() skips pixels of exactly this value,
// so a mark painted in kFace becomes a gap in the disabled picture.
constexpr uint32_t kFace = 0xFFC0C0C0, kInk = 0xFF000000, kPaper = 0xFFFFFFFF, kBlue = 0xFF000080, kRed = 0xFFC00000,
                   kGreen = 0xFF008000, kDark = 0xFF808080, kYellow = 0xFFFFFF00;

struct Canvas : PixelCanvas {
    explicit Canvas(int s) : PixelCanvas(kWidth, kHeight, s, kFace) {}
    void page(int x0, int y0, int x1, int y1) {
        fill(x0, y0, x1, y1, kPaper);
        frame(x0, y0, x1, y1, kInk);
    }
    // A line one picture pixel thick, stepped in device pixels.
    void line(int x0, int y0, int x1, int y1, uint32_t c) {
        // One step per device pixel along the longer axis keeps the line free of gaps. From (38,
        // 9) to (42, 13) at scale 2 there are 8 steps and 9 stamps, each 2 × 2 device pixels.
        const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0)) * scale;
        for (int i = 0; i <= steps; ++i) {
            // A line whose ends coincide has 0 steps; the max avoids dividing by zero and a single
            // stamp is drawn.
            const int x = x0 * scale + (x1 - x0) * scale * i / std::max(steps, 1);
            const int y = y0 * scale + (y1 - y0) * scale * i / std::max(steps, 1);
            for (int dy = 0; dy < scale; ++dy)
                for (int dx = 0; dx < scale; ++dx) device(x + dx, y + dy, c);
        }
    }
    void disc(int cx, int cy, int r, uint32_t c) {
        for (int y = (cy - r) * scale; y < (cy + r + 1) * scale; ++y)
            for (int x = (cx - r) * scale; x < (cx + r + 1) * scale; ++x) {
                // Measures from the centre of the device pixel to the centre of picture pixel (cx,
                // cy), so the disc stays symmetric at any scale. At scale 2 the two columns of
                // pixel cx give -0.25 and 0.25.
                const double fx = (x + 0.5) / scale - 0.5 - cx, fy = (y + 0.5) / scale - 0.5 - cy;
                if (fx * fx + fy * fy <= r * r) device(x, y, c);
            }
    }
    // An arrow pointing up (dir -1) or down (dir 1) with its tip at (cx, tipY).
    void arrow(int cx, int tipY, int dir, uint32_t c) {
        // Row i of the head is 2i + 1 wide, growing from 1 at the tip to 13.
        for (int i = 0; i < 7; ++i) fill(cx - i, tipY - dir * i, cx + i + 1, tipY - dir * i + 1, c);
        // The stem takes the ten rows behind the head. With tip 3 and dir -1 it covers rows 10 to
        // 19; with dir 1 the two ends swap, hence the min and max below.
        const int stemNear = tipY - dir * 7, stemFar = tipY - dir * 16;
        fill(cx - 2, std::min(stemNear, stemFar), cx + 3, std::max(stemNear, stemFar) + 1, c);
    }
    void cross(int cx, int cy, int r, uint32_t c) {
        // Three copies of each diagonal, one pixel apart sideways, thicken the strokes.
        for (int d = -1; d <= 1; ++d) {
            line(cx - r + d, cy - r, cx + r + d, cy + r, c);
            line(cx - r + d, cy + r, cx + r + d, cy - r, c);
        }
    }
    void text(const char* s, int y, uint32_t c) {
        const int length = int(std::strlen(s));
        // Centres the text, leaving out the gap after the last character. "DIRECTORY" is 9 × 6 - 1
        // = 53 wide and starts at 0; a tenth character would be cut off at the edges.
        int x = (kWidth - (length * (kGlyphWidth + 1) - 1)) / 2;
        for (const char* p = s; *p; ++p, x += kGlyphWidth + 1) glyph(*p, x, y, 1, c);
    }
    // The label fills rows 25 to 31, so symbols should end above row 25.
    void label(const char* s) { text(s, 25, kInk); }
    void handset(int x, int y, uint32_t c) { // a telephone: receiver over a body with a dial
        fill(x, y, x + 20, y + 4, c);
        fill(x, y + 4, x + 4, y + 6, c);
        fill(x + 16, y + 4, x + 20, y + 6, c);
        fill(x + 3, y + 7, x + 17, y + 16, c);
        // Painting the dial in kFace cuts a hole in the body, which stays open in the greyed form
        // too.
        disc(x + 10, y + 11, 3, kFace);
        disc(x + 10, y + 11, 1, c);
    }
};

using Symbol = std::function<void(Canvas&)>;

struct Tool {
    // Number of the enabled picture; the disabled one is 5 higher, so tools are numbered in tens.
    unsigned picture;
    const char* label;
    Symbol symbol;
};

const Tool kTools[] = {
    {1000, "DIRECTORY",
     [](Canvas& c) {
         c.fill(17, 3, 37, 22, kBlue);
         c.fill(20, 5, 35, 20, kPaper);
         c.fill(20, 5, 22, 20, kBlue);
     }},
    {1010, "PRINT",
     [](Canvas& c) {
         c.page(21, 2, 33, 10);
         c.fill(15, 10, 39, 19, kDark);
         c.frame(15, 10, 39, 19, kInk);
         c.page(19, 16, 35, 23);
     }},
    {1020, "EXIT",
     [](Canvas& c) {
         c.fill(16, 3, 29, 23, 0xFF804000);
         c.dot(26, 13, kYellow);

         c.fill(30, 12, 38, 15, kRed);
         c.line(38, 9, 42, 13, kRed);
         c.line(38, 17, 42, 13, kRed);
     }},
    {1030, "COPY",
     [](Canvas& c) {
         c.page(16, 3, 30, 19);
         c.page(24, 7, 38, 23);
         c.fill(27, 11, 35, 12, kInk);
         c.fill(27, 15, 35, 16, kInk);
     }},
    {1040, "PASTE",
     [](Canvas& c) {
         c.fill(18, 4, 36, 23, 0xFF804000);
         c.fill(23, 2, 31, 6, kDark);
         c.page(21, 7, 33, 21);
     }},
    {1050, "CLEAR",
     [](Canvas& c) {
         c.page(19, 3, 35, 23);
         c.cross(27, 13, 6, kRed);
     }},
    {1060, "DIAL", [](Canvas& c) { c.handset(17, 4, kInk); }},
    {1070, "BATCH",
     [](Canvas& c) {
         // Drawn first so that the black handset overlaps the grey one.
         c.handset(11, 2, kDark);
         c.handset(23, 7, kInk);
     }},
    {1080, "ANSWER",
     [](Canvas& c) {
         c.handset(17, 6, kInk);
         c.line(14, 2, 17, 5, kRed);
         c.line(40, 2, 37, 5, kRed);
         c.line(27, 0, 27, 4, kRed);
     }},
    {1090, "HOST",
     [](Canvas& c) {
         c.fill(16, 2, 38, 18, kInk);
         c.fill(18, 4, 36, 16, kBlue);
         c.fill(24, 18, 30, 21, kInk);
         c.fill(20, 21, 34, 23, kInk);
         c.fill(20, 7, 28, 8, 0xFF00FF00);
     }},
    {1100, "HANG UP",
     [](Canvas& c) {
         c.handset(17, 5, kInk);
         c.cross(27, 12, 8, kRed);
     }},
    {1110, "OPEN LOG",
     [](Canvas& c) {
         c.page(19, 2, 33, 22);
         c.fill(32, 10, 40, 13, kGreen);
         c.fill(35, 7, 38, 16, kGreen);
     }},
    {1120, "HOLD",
     [](Canvas& c) {
         c.page(17, 2, 31, 22);
         c.fill(33, 6, 36, 20, kBlue);
         c.fill(39, 6, 42, 20, kBlue);
     }},
    {1130, "CLOSE",
     [](Canvas& c) {
         c.page(17, 2, 31, 22);
         c.cross(37, 13, 4, kRed);
     }},
    {1140, "SEND",
     [](Canvas& c) {
         c.arrow(27, 3, -1, kGreen);
         c.fill(18, 21, 37, 23, kInk);
     }},
    {1150, "RECEIVE",
     [](Canvas& c) {
         c.arrow(27, 19, 1, kBlue);
         c.fill(18, 21, 37, 23, kInk);
     }},
    {1160, "RECORD", [](Canvas& c) { c.disc(27, 12, 8, kRed); }},
    {1170, "PAUSE",
     [](Canvas& c) {
         c.fill(20, 4, 25, 21, kInk);
         c.fill(29, 4, 34, 21, kInk);
     }},
    {1180, "STOP", [](Canvas& c) { c.fill(19, 4, 35, 20, kInk); }},
    {1190, "HELP",
     [](Canvas& c) {
         c.disc(27, 12, 10, kYellow);
         // At size 2 the sign is 10 × 14 pixels, which centres it on the disc.
         c.glyph('?', 22, 5, 2, kInk);
     }},
};

// The greyed form: every mark in grey with a white shadow one pixel down and right.
Canvas Greyed(const Canvas& normal) {
    Canvas out(normal.scale);
    // One picture pixel, in the device pixels that the loops below count.
    const int shift = normal.scale;
    // The shadow goes down before the marks; in the other order, white would cover grey wherever a
    // mark is wider than the shift. device() drops what falls past the right and bottom edges.
    for (int y = 0; y < normal.height; ++y)
        for (int x = 0; x < normal.width; ++x)
            if (normal.deviceAt(x, y) != kFace) out.device(x + shift, y + shift, kPaper);
    for (int y = 0; y < normal.height; ++y)
        for (int x = 0; x < normal.width; ++x)
            if (normal.deviceAt(x, y) != kFace) out.device(x, y, kDark);
    return out;
}

using Drawing = std::function<Canvas(int scale)>;

void Register(unsigned enabled, const Drawing& draw) {
    // The target needs room for the whole scaled picture: 108 × 68 = 7344 pixels at scale 2.
    auto copy = [](const Canvas& c, uint32_t* pixels) { std::copy(c.px.begin(), c.px.end(), pixels); };
    // The lambda captures by value, so it holds its own copy of draw and stays usable after
    // Register() returns.
    plat::addDrawnBitmapResource(plat::kProgramInstance, enabled, kWidth, kHeight,
                                 [=](int scale, uint32_t* pixels) { copy(draw(scale), pixels); });
    plat::addDrawnBitmapResource(plat::kProgramInstance, enabled + 5, kWidth, kHeight,
                                 [=](int scale, uint32_t* pixels) { copy(Greyed(draw(scale)), pixels); });
}

// Script button k: a scroll with k on it, above where the bar writes the script's name.
Canvas ScriptPicture(int k, int scale) {
    Canvas c(scale);
    c.page(17, 3, 37, 20);
    c.fill(15, 2, 39, 5, kInk);
    c.fill(15, 18, 39, 21, kInk);
    // Holds for k from 1 to 10: 3 gives "3" and 10 gives "10", since a single digit is ended early
    // by the first NUL.
    const char number[] = {k == 10 ? '1' : char('0' + k), k == 10 ? '0' : '\0', '\0'};
    c.text(number, 8, kBlue);
    return c;
}

bool RegisterToolPictures() {
    // Capturing the tool by reference works because kTools has static storage and outlives the
    // registered drawings.
    for (const Tool& tool : kTools)
        Register(tool.picture, [&tool](int scale) {
            Canvas c(scale);
            tool.symbol(c);
            c.label(tool.label);
            return c;
        });
    // Continues the numbering after HELP: button 1 is 1200, greyed 1205, and button 10 is 1290,
    // greyed 1295.
    for (int k = 1; k <= 10; ++k) Register(unsigned(1190 + 10 * k), [k](int scale) { return ScriptPicture(k, scale); });
    return true;
}

// Must stay below kTools: both are initialised at load, in the order they appear, and registration
// walks that table.
const bool kRegistered = RegisterToolPictures();

} // namespace
} // namespace resources
