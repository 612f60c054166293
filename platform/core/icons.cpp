/*
 * Pictures are registered under a module and number, as fixed pixels or as a drawing function, and
 * loading one turns it into a handle. A drawn picture is rendered at the screen's scale on its
 * first load and cached by scale, while fixed pixels are kept once, as scale 1. Loading a bitmap
 * makes a GDI object; loading an icon stores its image under a new HIcon until destroyIcon.
 * Handles hold images of their own, so registering a picture again leaves icons and bitmaps
 * already loaded as they were.
 */
#include "platform/core/dc_record.h"
#include "platform/core/device_pixels.h"
#include "platform/core/icon_table.h"
#include "platform/gdi.h"

#include <QApplication>
#include <QIcon>
#include <QStyle>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <strings.h>
#include <vector>

namespace plat {

namespace {

using ResourceKey = std::pair<uint16_t, unsigned>; // module, number

// The source is packed, top row first, so with width 32 row 2 is pixels 64 to 95. The image gets
// its own copy and the caller's buffer may go afterwards. A bad size or null pixels give a null
// image, which callers test for.
QImage imageOf(int width, int height, const uint32_t* pixels, QImage::Format format) {
    if (width <= 0 || height <= 0 || !pixels) return QImage();
    QImage image(width, height, format);
    for (int y = 0; y < height; ++y)
        std::copy(pixels + size_t(y) * size_t(width), pixels + size_t(y + 1) * size_t(width),
                  reinterpret_cast<uint32_t*>(image.scanLine(y)));
    return image;
}

// A registered picture: fixed pixels, or drawn in code at each scale asked for.
struct Picture {
    int width = 0, height = 0;
    QImage::Format format = QImage::Format_RGB32;
    DrawPicture draw; // empty for fixed pixels, kept as scale 1
    std::map<int, QImage> drawn; // by scale

    // Fixed pixels are returned whatever the scale. The reference points into the map, where later
    // insertions don't move it.
    const QImage& at(int scale) {
        if (!draw) return drawn[1];
        auto it = drawn.find(scale);
        if (it != drawn.end()) return it->second;
        // A 32 by 32 picture at scale 2 needs 4096 pixels. They start as 0, so whatever an icon's
        // drawing leaves out stays transparent.
        std::vector<uint32_t> pixels(size_t(width) * size_t(height) * size_t(scale) * size_t(scale));
        draw(scale, pixels.data());
        QImage image = imageOf(width * scale, height * scale, pixels.data(), format);
        // With the ratio set, a 64 by 64 image at scale 2 still measures 32 by 32 in logical
        // units.
        image.setDevicePixelRatio(scale);
        return drawn[scale] = image;
    }
};

std::map<ResourceKey, Picture> g_bitmaps;
std::map<ResourceKey, Picture> g_icons;
std::map<std::pair<uint16_t, std::string>, ResourceKey> g_namedIcons; // module, upper-case name
std::map<uint16_t, QImage> g_iconHandles;
uint16_t g_lastIcon = 0;
unsigned g_lastUnnumberedIcon = 0;

// Bad input leaves drawn empty, and the callers take that as failure.
Picture fixedPicture(int width, int height, const uint32_t* pixels, QImage::Format format) {
    Picture p{width, height, format, {}, {}};
    QImage image = imageOf(width, height, pixels, format);
    if (!image.isNull()) p.drawn[1] = image;
    return p;
}

// Pictures drawn in code are drawn for the sharpest screen, in whole device pixels.
int pictureScale() { return int(std::ceil(screenPixelRatio())); }

// Each load takes a new handle, even for the same icon, so each needs its own destroyIcon. The
// search starts after the last handle given, which delays reuse of a destroyed one.
HIcon newIcon(const QImage& image) {
    if (image.isNull()) return HIcon::None;
    for (unsigned tries = 0; tries < 65535; ++tries) {
        // After 65535 the count goes back to 1, as 0 is not a usable handle.
        g_lastIcon = uint16_t(g_lastIcon == 65535 ? 1 : g_lastIcon + 1);
        if (!g_iconHandles.count(g_lastIcon)) {
            g_iconHandles[g_lastIcon] = image;
            return HIcon(g_lastIcon);
        }
    }
    return HIcon::None;
}

// Null counts as an empty name. The cast matters because toupper is undefined for negative char
// values.
std::string upper(const char* s) {
    std::string out = s ? s : "";
    for (char& c : out) c = char(toupper(static_cast<unsigned char>(c)));
    return out;
}

// An id of 0 means the icon has no number. An icon with both a number and a name is stored once
// and can be loaded by either.
bool addIcon(HInstance module, unsigned id, const char* name, Picture picture) {
    // An icon known only by its name is kept under a number of its own, above any real one.
    const ResourceKey key{uint16_t(module), id ? id : 0x10000u + g_lastUnnumberedIcon++};
    g_icons[key] = std::move(picture);
    if (name && *name) g_namedIcons[{uint16_t(module), upper(name)}] = key;
    return true;
}

HIcon iconAt(const ResourceKey& key) {
    auto it = g_icons.find(key);
    return it == g_icons.end() ? HIcon::None : newIcon(it->second.at(pictureScale()));
}

} // namespace

bool addBitmapResource(HInstance module, unsigned id, int width, int height, const uint32_t* pixels) {
    Picture picture = fixedPicture(width, height, pixels, QImage::Format_RGB32);
    if (picture.drawn.empty()) return false;
    g_bitmaps[{uint16_t(module), id}] = std::move(picture);
    return true;
}

bool addIconResource(HInstance module, unsigned id, const char* name, int width, int height, const uint32_t* pixels) {
    Picture picture = fixedPicture(width, height, pixels, QImage::Format_ARGB32);
    if (picture.drawn.empty()) return false;
    return addIcon(module, id, name, std::move(picture));
}

// Nothing is drawn yet: draw runs when the picture is first loaded at some scale, so whatever it
// refers to must live that long.
bool addDrawnBitmapResource(HInstance module, unsigned id, int width, int height, DrawPicture draw) {
    if (width <= 0 || height <= 0 || !draw) return false;
    g_bitmaps[{uint16_t(module), id}] = Picture{width, height, QImage::Format_RGB32, std::move(draw), {}};
    return true;
}

bool addDrawnIconResource(HInstance module, unsigned id, const char* name, int width, int height, DrawPicture draw) {
    if (width <= 0 || height <= 0 || !draw) return false;
    return addIcon(module, id, name, Picture{width, height, QImage::Format_ARGB32, std::move(draw), {}});
}

HGdi loadBitmap(HInstance module, unsigned id) {
    auto it = g_bitmaps.find({uint16_t(module), id});
    if (it == g_bitmaps.end()) return HGdi::None;
    GdiObject o;
    o.kind = GdiObject::Kind::Bitmap;
    // QImage copies its pixels on the first write, so painting on the loaded bitmap doesn't change
    // the registered picture.
    o.bitmap = it->second.at(pictureScale()).convertToFormat(QImage::Format_RGB32);
    return newGdiObject(std::move(o));
}

HIcon loadIcon(HInstance module, unsigned id) { return iconAt({uint16_t(module), id}); }

HIcon loadIconByName(HInstance module, const char* name) {
    auto it = g_namedIcons.find({uint16_t(module), upper(name)});
    return it == g_namedIcons.end() ? HIcon::None : iconAt(it->second);
}

HIcon loadStandardIcon(StandardIcon which) {
    QStyle::StandardPixmap kind = QStyle::SP_MessageBoxInformation;
    switch (which) {
    case StandardIcon::Application: kind = QStyle::SP_ComputerIcon; break;
    case StandardIcon::Information: kind = QStyle::SP_MessageBoxInformation; break;
    case StandardIcon::Question: kind = QStyle::SP_MessageBoxQuestion; break;
    case StandardIcon::Exclamation: kind = QStyle::SP_MessageBoxWarning; break;
    case StandardIcon::Stop: kind = QStyle::SP_MessageBoxCritical; break;
    }
    // The style may supply less than 32 by 32. If it has no picture at all, the null image makes
    // newIcon return None.
    QImage image = QApplication::style()->standardIcon(kind).pixmap(32, 32).toImage();
    return newIcon(image.convertToFormat(QImage::Format_ARGB32));
}

// Only the handle's image goes; the registered picture can be loaded again. A second call for the
// same handle returns false.
bool destroyIcon(HIcon icon) { return g_iconHandles.erase(uint16_t(icon)) > 0; }

QImage iconImage(HIcon icon) {
    auto it = g_iconHandles.find(uint16_t(icon));
    return it == g_iconHandles.end() ? QImage() : it->second;
}

Size getIconSize(HIcon icon) {
    const QSize size = logicalSize(iconImage(icon));
    return Size{size.width(), size.height()};
}

bool drawIcon(HDc dc, int x, int y, HIcon icon) {
    QImage image = iconImage(icon);
    DcPainter dp(dc);
    if (!dp.ok() || image.isNull()) return false;
    // The position is logical, and so is the area reported as touched, so a sharper image covers
    // no more of the window.
    dp.painter().drawImage(QPoint(x, y), image);
    dp.touched(QRect(QPoint(x, y), logicalSize(image)));
    return true;
}

} // namespace plat
