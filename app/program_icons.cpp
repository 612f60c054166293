#include "app/program_icons.h"

#include "platform/gdi.h"
#include "platform/resources.h"

#include <cstdint>
#include <vector>

namespace {

constexpr int kSize = 32;
constexpr uint32_t kClear = 0x00000000, kFrame = 0xFF404040, kCase = 0xFFC0C0C0, kScreen = 0xFF000080,
                   kText = 0xFF00FF00, kSpark = 0xFFFFFF00;

struct Picture {
    std::vector<uint32_t> pixels = std::vector<uint32_t>(kSize * kSize, kClear);
    void fill(int x0, int y0, int x1, int y1, uint32_t color) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) pixels[size_t(y * kSize + x)] = color;
    }
};

// A terminal: a grey case with a dark blue screen showing two lines of text and a stand.
Picture Terminal() {
    Picture p;
    p.fill(2, 3, 30, 25, kFrame);
    p.fill(3, 4, 29, 24, kCase);
    p.fill(5, 6, 27, 21, kScreen);
    p.fill(7, 9, 19, 11, kText);
    p.fill(7, 13, 15, 15, kText);
    p.fill(16, 13, 18, 17, kText); // the cursor
    p.fill(12, 25, 20, 27, kFrame);
    p.fill(8, 27, 24, 29, kFrame);
    return p;
}

// The terminal with a spark across the screen: a session is on the line.
Picture TerminalOnline() {
    Picture p = Terminal();
    const int spark[][2] = {{22, 6}, {21, 8}, {20, 10}, {22, 10}, {21, 12}, {20, 14}, {19, 16}, {18, 18}};
    for (const auto& s : spark) p.fill(s[0], s[1], s[0] + 3, s[1] + 2, kSpark);
    return p;
}

} // namespace

void RegisterProgramIcons() {
    static bool done = false;
    if (done) return;
    done = true;
    Picture idle = Terminal();
    Picture online = TerminalOnline();
    plat::addIconResource(plat::kProgramInstance, kIdleIcon, nullptr, kSize, kSize, idle.pixels.data());
    plat::addIconResource(plat::kProgramInstance, kSessionIcon, nullptr, kSize, kSize, online.pixels.data());
}
