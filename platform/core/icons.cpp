#include "platform/core/dc_record.h"
#include "platform/core/icon_table.h"
#include "platform/gdi.h"

#include <QApplication>
#include <QIcon>
#include <QStyle>

#include <map>
#include <memory>
#include <string>
#include <strings.h>
#include <vector>

namespace plat {

namespace {

using ResourceKey = std::pair<uint16_t, unsigned>; // module, number

std::map<ResourceKey, QImage> g_bitmaps;
std::map<ResourceKey, QImage> g_icons;
std::map<std::pair<uint16_t, std::string>, QImage> g_namedIcons; // module, upper-case name
std::map<uint16_t, QImage> g_iconHandles;
uint16_t g_lastIcon = 0;

QImage imageOf(int width, int height, const uint32_t* pixels, QImage::Format format) {
    if (width <= 0 || height <= 0 || !pixels) return QImage();
    QImage image(width, height, format);
    for (int y = 0; y < height; ++y)
        std::copy(pixels + size_t(y) * size_t(width), pixels + size_t(y + 1) * size_t(width),
                  reinterpret_cast<uint32_t*>(image.scanLine(y)));
    return image;
}

HIcon newIcon(const QImage& image) {
    if (image.isNull()) return HIcon::None;
    for (unsigned tries = 0; tries < 65535; ++tries) {
        g_lastIcon = uint16_t(g_lastIcon == 65535 ? 1 : g_lastIcon + 1);
        if (!g_iconHandles.count(g_lastIcon)) {
            g_iconHandles[g_lastIcon] = image;
            return HIcon(g_lastIcon);
        }
    }
    return HIcon::None;
}

std::string upper(const char* s) {
    std::string out = s ? s : "";
    for (char& c : out) c = char(toupper(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

bool addBitmapResource(HInstance module, unsigned id, int width, int height, const uint32_t* pixels) {
    QImage image = imageOf(width, height, pixels, QImage::Format_RGB32);
    if (image.isNull()) return false;
    g_bitmaps[{uint16_t(module), id}] = image;
    return true;
}

bool addIconResource(HInstance module, unsigned id, const char* name, int width, int height, const uint32_t* pixels) {
    QImage image = imageOf(width, height, pixels, QImage::Format_ARGB32);
    if (image.isNull()) return false;
    if (id) g_icons[{uint16_t(module), id}] = image;
    if (name && *name) g_namedIcons[{uint16_t(module), upper(name)}] = image;
    return true;
}

HGdi loadBitmap(HInstance module, unsigned id) {
    auto it = g_bitmaps.find({uint16_t(module), id});
    if (it == g_bitmaps.end()) return HGdi::None;
    const QImage& image = it->second;
    return createBitmap(image.width(), image.height(), reinterpret_cast<const uint32_t*>(image.constBits()));
}

HIcon loadIcon(HInstance module, unsigned id) {
    auto it = g_icons.find({uint16_t(module), id});
    return it == g_icons.end() ? HIcon::None : newIcon(it->second);
}

HIcon loadIconByName(HInstance module, const char* name) {
    auto it = g_namedIcons.find({uint16_t(module), upper(name)});
    return it == g_namedIcons.end() ? HIcon::None : newIcon(it->second);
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
    QImage image = QApplication::style()->standardIcon(kind).pixmap(32, 32).toImage();
    return newIcon(image.convertToFormat(QImage::Format_ARGB32));
}

bool destroyIcon(HIcon icon) { return g_iconHandles.erase(uint16_t(icon)) > 0; }

QImage iconImage(HIcon icon) {
    auto it = g_iconHandles.find(uint16_t(icon));
    return it == g_iconHandles.end() ? QImage() : it->second;
}

Size getIconSize(HIcon icon) {
    QImage image = iconImage(icon);
    return Size{image.width(), image.height()};
}

bool drawIcon(HDc dc, int x, int y, HIcon icon) {
    QImage image = iconImage(icon);
    DcPainter dp(dc);
    if (!dp.ok() || image.isNull()) return false;
    dp.painter().drawImage(QPoint(x, y), image);
    dp.touched(QRect(QPoint(x, y), image.size()));
    return true;
}

} // namespace plat
