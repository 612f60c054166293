#pragma once
// Drawing images at the desktop's resolution: a window's backing image and the bitmaps made
// for it hold ratio × ratio device pixels for each pixel the program draws in, so text,
// lines and pictures reach the screen at full sharpness. Painters on such an image take the
// program's coordinates; code that touches pixels itself converts them here. Private to platform/.

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QSize>

namespace plat {

// The largest device pixel ratio of the desktop's screens (1 without a desktop).
double screenPixelRatio();

// An image of the given size in the program's pixels at a ratio, filled with colour.
QImage imageAtRatio(QSize logical, double ratio, QColor colour);

// The image's size in the program's pixels.
QSize logicalSize(const QImage& image);
QRect logicalRect(const QImage& image);

// The device pixels that cover an area given in the program's pixels, within the image.
QRect devicePixels(const QImage& image, const QRect& area);
QRegion devicePixels(const QImage& image, const QRegion& area);

// Part of an image (in the program's pixels) at the ratio of target: copied pixel for
// pixel when the ratios agree, scaled smoothly otherwise.
QImage partAtRatio(const QImage& from, const QRect& area, double ratio);

} // namespace plat
