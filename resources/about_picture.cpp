// The program's picture for the About dialog (bitmap 1300), drawn in code: a terminal with
// the program's name on its screen, its line running to a modem with lit lamps.

#include "resources/pixel_canvas.h"

#include "platform/gdi.h"
#include "platform/resources.h"

#include <cstdint>

namespace resources {
namespace {

constexpr unsigned kAboutPicture = 1300;
constexpr int kWidth = 112, kHeight = 72;
constexpr uint32_t kFace = 0xFFC0C0C0, kInk = 0xFF000000, kLight = 0xFFFFFFFF, kShade = 0xFF808080;
constexpr uint32_t kScreen = 0xFF002000, kPhosphor = 0xFF40FF40, kRed = 0xFFE00000, kAmber = 0xFFFFC000;

struct Canvas : PixelCanvas {
    Canvas() : PixelCanvas(kWidth, kHeight, 1, kFace) {}
    // A raised box: light top and left edges, shaded bottom and right ones.
    void raised(int x0, int y0, int x1, int y1) {
        fill(x0, y0, x1, y1, kFace);
        fill(x0, y0, x1, y0 + 1, kLight);
        fill(x0, y0, x0 + 1, y1, kLight);
        fill(x0, y1 - 1, x1, y1, kShade);
        fill(x1 - 1, y0, x1, y1, kShade);
    }
    void text(const char* s, int x, int y, uint32_t c) {
        for (; *s; ++s, x += kGlyphWidth + 1) glyph(*s, x, y, 1, c);
    }
};

Canvas AboutPicture() {
    Canvas c;
    // The terminal: a cabinet, its screen with a prompt, and its foot.
    c.raised(4, 4, 64, 50);
    c.fill(9, 9, 59, 44, kInk);
    c.fill(10, 10, 58, 43, kScreen);
    c.text("OSTRA", 13, 14, kPhosphor);
    c.text("CONNECT", 13, 24, kPhosphor);
    c.fill(13, 34, 18, 41, kPhosphor); // the cursor
    c.raised(24, 50, 44, 56);
    c.raised(10, 56, 58, 62);
    // The line to the modem.
    c.fill(58, 59, 76, 60, kInk);
    c.fill(75, 52, 76, 60, kInk);
    // The modem with its lamps.
    c.raised(66, 40, 108, 52);
    for (int lamp = 0; lamp < 5; ++lamp) c.fill(70 + 7 * lamp, 44, 74 + 7 * lamp, 48, lamp == 1 ? kAmber : kRed);
    c.fill(66, 52, 108, 53, kInk);
    return c;
}

bool RegisterAboutPicture() {
    const Canvas c = AboutPicture();
    return plat::addBitmapResource(plat::kProgramInstance, kAboutPicture, kWidth, kHeight, c.px.data());
}

const bool kRegistered = RegisterAboutPicture();

} // namespace
} // namespace resources
