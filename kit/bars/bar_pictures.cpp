#include "kit/bars/bar_pictures.h"

#include "platform/gdi.h"
#include "platform/resources.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// A picture's pixels at a scale: scale × scale device pixels to each of the picture's own,
// written into the platform's buffer. Coordinates below are device pixels.
struct Picture {
    int width, height, scale;
    uint32_t* pixels;
    Picture(int w, int h, int s, uint32_t* out, uint32_t fill) : width(w * s), height(h * s), scale(s), pixels(out) {
        std::fill(pixels, pixels + size_t(width) * size_t(height), fill);
    }
    uint32_t& at(int x, int y) { return pixels[size_t(y * width + x)]; }
    // Fills the picture's own pixels x0..x1, y0..y1 (ends excluded).
    void fill(int x0, int y0, int x1, int y1, uint32_t colour) {
        for (int y = std::max(y0 * scale, 0); y < std::min(y1 * scale, height); ++y)
            for (int x = std::max(x0 * scale, 0); x < std::min(x1 * scale, width); ++x) at(x, y) = colour;
    }
    // The distance of a device pixel's centre from a point given in the picture's own pixels,
    // in the picture's pixels.
    double distance(int x, int y, double cx, double cy) const {
        return std::hypot((x + 0.5) / scale - 0.5 - cx, (y + 0.5) / scale - 0.5 - cy);
    }
};

uint32_t Mix(uint32_t a, uint32_t b, double t) {
    auto channel = [&](int shift) {
        const double ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
        return uint32_t(std::lround(ca + (cb - ca) * t)) << shift;
    };
    return channel(24) | channel(16) | channel(8) | channel(0);
}

// A round lamp on black: a rim, the glass in its colour and a small highlight, with the
// edge blended over one device pixel so it looks round at any size.
plat::DrawPicture Lamp(uint32_t glass, uint32_t highlight) {
    return [=](int scale, uint32_t* pixels) {
        constexpr uint32_t kBlack = 0xFF000000, kRim = 0xFF404040;
        Picture p(kLampSize, kLampSize, scale, pixels, kBlack);
        const double centre = (kLampSize - 1) / 2.0, radius = 7.0, edge = 1.0 / scale;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                const double d = p.distance(x, y, centre, centre);
                uint32_t colour = d < radius - 1.5 ? glass : kRim;
                if (p.distance(x, y, centre - 2.5, centre - 2.5) < 1.8) colour = highlight;
                p.at(x, y) = Mix(colour, kBlack, std::clamp((d - radius) / edge + 0.5, 0.0, 1.0));
            }
    };
}

// A button frame: light grey with a two-pixel edge, light at the top left when raised.
plat::DrawPicture Frame(bool raised) {
    return [=](int scale, uint32_t* pixels) {
        constexpr uint32_t kFace = 0xFFC0C0C0, kLight = 0xFFFFFFFF, kShadow = 0xFF808080, kDark = 0xFF000000;
        Picture p(kFrameWidth, kFrameHeight, scale, pixels, kFace);
        const uint32_t topLeft = raised ? kLight : kDark, bottomRight = raised ? kDark : kLight;
        const uint32_t innerTopLeft = raised ? kFace : kShadow, innerBottomRight = raised ? kShadow : kFace;
        p.fill(0, 0, kFrameWidth, 1, topLeft);
        p.fill(0, 0, 1, kFrameHeight, topLeft);
        p.fill(0, kFrameHeight - 1, kFrameWidth, kFrameHeight, bottomRight);
        p.fill(kFrameWidth - 1, 0, kFrameWidth, kFrameHeight, bottomRight);
        p.fill(1, 1, kFrameWidth - 1, 2, innerTopLeft);
        p.fill(1, 1, 2, kFrameHeight - 1, innerTopLeft);
        p.fill(1, kFrameHeight - 2, kFrameWidth - 1, kFrameHeight - 1, innerBottomRight);
        p.fill(kFrameWidth - 2, 1, kFrameWidth - 1, kFrameHeight - 1, innerBottomRight);
    };
}

// The error box's icon: a round black bomb with a lit fuse.
constexpr int kBombSize = 32;
void Bomb(int scale, uint32_t* pixels) {
    constexpr uint32_t kClear = 0x00000000, kBody = 0xFF202020, kShine = 0xFF808080, kFuse = 0xFF8B5A2B,
                       kSpark = 0xFFFFD700, kFlame = 0xFFFF4000;
    Picture p(kBombSize, kBombSize, scale, pixels, kClear);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            if (p.distance(x, y, 14.0, 19.0) < 11.0) p.at(x, y) = kBody;
            if (p.distance(x, y, 10.0, 15.0) < 2.5) p.at(x, y) = kShine;
        }
    p.fill(18, 6, 22, 10, kBody); // the cap
    for (int i = 0; i < 5; ++i) p.fill(21 + i, 5 - i / 2, 23 + i, 6 - i / 2, kFuse);
    const int spark[][2] = {{27, 1}, {29, 3}, {25, 0}, {30, 1}, {26, 3}};
    for (const auto& s : spark) p.fill(s[0], s[1], s[0] + 2, s[1] + 2, kSpark);
    p.fill(27, 2, 29, 4, kFlame);
}

void Add(unsigned id, int width, int height, plat::DrawPicture draw) {
    plat::addDrawnBitmapResource(plat::kLibraryInstance, id, width, height, std::move(draw));
}

bool RegisterPictures() {
    Add(kLampOnColour, kLampSize, kLampSize, Lamp(0xFFFF2020, 0xFFFFC0C0));
    Add(kLampOffColour, kLampSize, kLampSize, Lamp(0xFF500000, 0xFF803030));
    Add(kLampOnMono, kLampSize, kLampSize, Lamp(0xFFFFFFFF, 0xFFFFFFFF));
    Add(kLampOffMono, kLampSize, kLampSize, Lamp(0xFF404040, 0xFF606060));
    Add(kFrameRaisedBitmap, kFrameWidth, kFrameHeight, Frame(true));
    Add(kFrameSunkenBitmap, kFrameWidth, kFrameHeight, Frame(false));
    return plat::addDrawnIconResource(plat::kLibraryInstance, 0, "BOMB", kBombSize, kBombSize, Bomb);
}

// Registered with the library's load, before its start-up loads the frames.
const bool kRegistered = RegisterPictures();

} // namespace
