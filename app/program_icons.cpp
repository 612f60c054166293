#include "app/program_icons.h"

#include "platform/gdi.h"
#include "platform/resources.h"

namespace {

constexpr uint32_t kFrame = 0xFF404040, kCase = 0xFFC0C0C0, kScreen = 0xFF000080, kText = 0xFF00FF00,
                   kSpark = 0xFFFFFF00;

// A terminal: a grey case with a dark blue screen showing two lines of text and a stand.
constexpr IconRectangle kTerminal[] = {
    {2, 3, 30, 25, kFrame},   {3, 4, 29, 24, kCase},   {5, 6, 27, 21, kScreen},
    {7, 9, 19, 11, kText},    {7, 13, 15, 15, kText},  {16, 13, 18, 17, kText}, // the cursor
    {12, 25, 20, 27, kFrame}, {8, 27, 24, 29, kFrame},
};

// The spark across the screen while a session is on the line.
constexpr IconRectangle kSparkOver[] = {
    {22, 6, 25, 8, kSpark},   {21, 8, 24, 10, kSpark},  {20, 10, 23, 12, kSpark}, {22, 10, 25, 12, kSpark},
    {21, 12, 24, 14, kSpark}, {20, 14, 23, 16, kSpark}, {19, 16, 22, 18, kSpark}, {18, 18, 21, 20, kSpark},
};

// Each pixel takes the colour of the last rectangle over its centre.
void Paint(std::vector<uint32_t>& pixels, int size, std::span<const IconRectangle> rectangles) {
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double gx = (x + 0.5) * kProgramIconGrid / size, gy = (y + 0.5) * kProgramIconGrid / size;
            for (const IconRectangle& r : rectangles)
                if (gx >= r.x0 && gx < r.x1 && gy >= r.y0 && gy < r.y1) pixels[size_t(y * size + x)] = r.color;
        }
}

} // namespace

std::span<const IconRectangle> IdleIconRectangles() { return kTerminal; }

std::vector<uint32_t> IdleIconPixels(int size) {
    std::vector<uint32_t> pixels(size_t(size * size), 0);
    Paint(pixels, size, kTerminal);
    return pixels;
}

void RegisterProgramIcons() {
    static bool done = false;
    if (done) return;
    done = true;
    std::vector<uint32_t> idle = IdleIconPixels(kProgramIconGrid);
    std::vector<uint32_t> online = idle;
    Paint(online, kProgramIconGrid, kSparkOver);
    plat::addIconResource(plat::kProgramInstance, kIdleIcon, nullptr, kProgramIconGrid, kProgramIconGrid, idle.data());
    plat::addIconResource(plat::kProgramInstance, kSessionIcon, nullptr, kProgramIconGrid, kProgramIconGrid,
                          online.data());
}
