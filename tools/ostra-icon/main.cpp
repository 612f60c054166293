// ostra-icon DIR: writes the program's desktop icons into the icon theme folder DIR:
// DIR/<N>x<N>/apps/ostrapine.png at the usual sizes, drawn from the program's own picture,
// and DIR/scalable/apps/ostrapine.svg from the same rectangles.

#include "app/program_icons.h"
#include "platform/testing.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Each size gets its own folder and its own drawing from IdleIconPixels, not a scaled copy.
constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256};

// The error from creating the folders is not looked at here; if the folder is missing, saving the
// picture fails and that is the answer.
bool WritePng(const fs::path& folder, int size) {
    std::error_code error;
    const fs::path apps = folder / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
    fs::create_directories(apps, error);
    plat::harness::Image image;
    image.width = image.height = size;
    image.pixels = IdleIconPixels(size);
    return plat::harness::saveImagePng(image, (apps / "ostrapine.png").c_str());
}

// As with the PNGs, a folder that could not be made shows up later, here as a stream that failed
// to open.
bool WriteSvg(const fs::path& folder) {
    std::error_code error;
    const fs::path apps = folder / "scalable" / "apps";
    fs::create_directories(apps, error);
    std::ofstream svg(apps / "ostrapine.svg");
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " << kProgramIconGrid << ' ' << kProgramIconGrid
        << "\" shape-rendering=\"crispEdges\">\n";
    for (const IconRectangle& r : IdleIconRectangles()) {
        // Holds "#", six hex digits and the final null; the mask below keeps the number to six
        // digits.
        char colour[8];
        std::snprintf(colour, sizeof colour, "#%06X", unsigned(r.color & 0xFFFFFF));
        // x1 and y1 lie just past the rectangle, so the plain difference is its size.
        svg << "  <rect x=\"" << r.x0 << "\" y=\"" << r.y0 << "\" width=\"" << r.x1 - r.x0 << "\" height=\""
            << r.y1 - r.y0 << "\" fill=\"" << colour << "\"/>\n";
    }
    svg << "</svg>\n";
    return bool(svg);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: ostra-icon DIR\n");
        return 2;
    }
    const fs::path folder = argv[1];
    bool ok = WriteSvg(folder);
    // WritePng stands before "&& ok" so that one failure does not keep the remaining sizes from
    // being written.
    for (int size : kSizes) ok = WritePng(folder, size) && ok;
    if (!ok) std::fprintf(stderr, "ostra-icon: cannot write the icons into %s\n", argv[1]);
    return ok ? 0 : 1;
}
