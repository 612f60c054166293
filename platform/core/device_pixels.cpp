/*
 * Converts between the logical coordinates used for drawing and the device pixels of images that
 * carry a pixel ratio. Sizes and areas are rounded outward on the way to device pixels, so no
 * partly covered pixel is lost.
 */
#include "platform/core/device_pixels.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace plat {

// The highest ratio of all screens, and never below 1.0, even with no screen.
double screenPixelRatio() {
    double ratio = 1.0;
    for (const QScreen* screen : QGuiApplication::screens()) ratio = std::max(ratio, screen->devicePixelRatio());
    return ratio;
}

QImage imageAtRatio(QSize logical, double ratio, QColor colour) {
    const QSize device(int(std::ceil(logical.width() * ratio)), int(std::ceil(logical.height() * ratio)));
    // At least one pixel each way, since Qt makes a null image from an empty size.
    QImage image(device.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(colour);
    return image;
}

// Rounding to nearest undoes the ceiling in imageAtRatio: 101 at ratio 1.5 becomes 152 pixels, and
// 152 / 1.5 gives 101 again.
QSize logicalSize(const QImage& image) {
    const double ratio = image.devicePixelRatio();
    return QSize(int(std::lround(image.width() / ratio)), int(std::lround(image.height() / ratio)));
}

QRect logicalRect(const QImage& image) { return QRect(QPoint(0, 0), logicalSize(image)); }

namespace {

QRect scaled(const QRect& area, double ratio) {
    if (ratio == 1.0) return area;
    const int left = int(std::floor(area.left() * ratio)), top = int(std::floor(area.top() * ratio));
    // QRect's right and bottom are inclusive, hence the + 1. At ratio 1.5, left 3 with width 3
    // spans 4.5 to 9 and becomes left 4, width 5.
    const int right = int(std::ceil((area.right() + 1) * ratio)), bottom = int(std::ceil((area.bottom() + 1) * ratio));
    return QRect(left, top, right - left, bottom - top);
}

} // namespace

QRect devicePixels(const QImage& image, const QRect& area) {
    return scaled(area, image.devicePixelRatio()).intersected(image.rect());
}

QRegion devicePixels(const QImage& image, const QRegion& area) {
    if (image.devicePixelRatio() == 1.0) return area.intersected(image.rect());
    QRegion out;
    // Neighbouring rectangles may overlap once rounded outward; the union merges them.
    for (const QRect& r : area) out |= devicePixels(image, r);
    return out;
}

QImage partAtRatio(const QImage& from, const QRect& area, double ratio) {
    QImage part = from.copy(scaled(area, from.devicePixelRatio())); // pixels outside the image are black
    part.setDevicePixelRatio(from.devicePixelRatio());
    if (from.devicePixelRatio() == ratio) return part;
    QImage scaled = imageAtRatio(area.size(), ratio, Qt::black);
    QPainter painter(&scaled);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Both sizes are logical here; the painter applies the new image's ratio itself.
    painter.drawImage(QRect(QPoint(0, 0), area.size()), part);
    return scaled;
}

} // namespace plat
