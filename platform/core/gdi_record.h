#pragma once
// Fonts, pens, brushes and bitmaps behind HGdi handles. Private to platform/.

#include "platform/gdi.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>

namespace plat {

struct GdiObject {
    enum class Kind { Font, Pen, Brush, Bitmap };
    Kind kind = Kind::Brush;
    bool stock = false;
    int selections = 0; // contexts that have it selected

    // Font: the Qt font, what was asked, what we report, and whether cells are fixed.
    QFont font;
    FontSpec spec;
    TextMetrics metrics;
    bool fixedPitch = false;

    // Pen and brush; a null pen or hollow brush draws nothing.
    QColor color;
    int penWidth = 1;
    bool empty = false;

    QImage bitmap; // Bitmap
};

HGdi newGdiObject(GdiObject object);
GdiObject* gdiObject(HGdi handle);
GdiObject* gdiObjectOfKind(HGdi handle, GdiObject::Kind kind);

// The font a context uses when none was selected.
HGdi systemFont();

// Turns text bytes into characters by the font's character set.
QString decodeText(const GdiObject& font, const char* text, int count);

// Draws the characters of s from (x, y) (top-left), each fixed-pitch character in its own cell.
void drawRun(QPainter& p, const GdiObject& font, int x, int y, const QString& s);

} // namespace plat
