/*
 * Draws text, rectangles, lines and copied pixels on a device context, and measures text in its
 * current font. A drawing call opens a DcPainter, gives up if that is not ok, takes colours and
 * selected objects from the context's state, and normally passes the area it drew to touched. Text
 * goes through decodeText before it is measured or drawn. Inversion and XOR copies write to the
 * image through forEachPixel instead of the painter, and so work in device pixels.
 */
#include "platform/core/dc_record.h"
#include "platform/core/device_pixels.h"
#include "platform/core/font_mapper.h"
#include "platform/gdi.h"
#include "platform/print/job.h"
#include "platform/system.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QRawFont>

#include <cstring>

namespace plat {

namespace {

QRect toQRect(const Rect& r) { return QRect(r.left, r.top, r.width(), r.height()); }

// A fixed face is measured in whole cells, the same step drawRun uses, so extent and drawing
// agree: 10 characters in cells of 8 are 80 wide.
int textWidth(const GdiObject& font, const QString& s) {
    if (font.fixedPitch) return int(s.size()) * font.metrics.aveCharWidth;
    return QFontMetrics(font.font).horizontalAdvance(s);
}

// Applies fn(pixel, x, y) to every device pixel of area that the painter's clip lets
// through; x and y count device pixels from the image's corner.
template <typename Fn>
void forEachPixel(QImage& image, QPainter& painter, QRect area, Fn fn) {
    QRegion region(devicePixels(image, area));
    // Writing to scan lines bypasses the painter, so its clip has to be applied by hand.
    if (painter.hasClipping()) region &= devicePixels(image, painter.clipRegion());
    // QRect's right() and bottom() name the last pixel inside the rectangle, hence the inclusive
    // loops.
    for (const QRect& r : region)
        for (int y = r.top(); y <= r.bottom(); ++y) {
            // The image must have 32 bits per pixel; with another depth line[x] would reach the
            // wrong bytes.
            auto* line = reinterpret_cast<uint32_t*>(image.scanLine(y));
            for (int x = r.left(); x <= r.right(); ++x) line[x] = fn(line[x], x, y);
        }
}

// The last point a line from a to b covers (the end point itself is left out).
QPoint lastPointBefore(QPoint a, QPoint b) {
    // An axis that changes steps back by one and an unchanged axis stays: (0,0) to (10,0) gives
    // (9,0).
    auto step = [](int d) { return d > 0 ? 1 : d < 0 ? -1 : 0; };
    return QPoint(b.x() - step(b.x() - a.x()), b.y() - step(b.y() - a.y()));
}

} // namespace

// y is the top of the cell while the toolkit draws from the baseline, so y 20 with ascent 12 draws
// at 32. A proportional face is left to the toolkit's own spacing.
void drawRun(QPainter& p, const GdiObject& font, int x, int y, const QString& s) {
    int baseline = y + font.metrics.ascent;
    if (!font.fixedPitch) {
        p.drawText(QPoint(x, baseline), s);
        return;
    }
    // One glyph run with a position per cell: shaping each character on its own costs far
    // more than drawing it. Characters the face lacks take the per-character path, where
    // the toolkit finds them in another face.
    static QFont cachedFont;
    // A cache of one font: runs that follow each other in the same font skip building the raw font
    // again. It is shared by all callers without a lock, so runs must be drawn from one thread.
    static QRawFont cachedRaw;
    if (!cachedRaw.isValid() || !(cachedFont == font.font)) {
        cachedFont = font.font;
        cachedRaw = QRawFont::fromFont(font.font);
    }
    const QList<quint32> glyphs = cachedRaw.glyphIndexesForString(s);
    // Index 0 is the glyph for a missing character. The sizes differ when two code units form one
    // character, and the glyphs would then no longer match the cells one to one.
    if (glyphs.size() == s.size() && !glyphs.contains(0u)) {
        QList<QPointF> positions(glyphs.size());
        for (qsizetype i = 0; i < positions.size(); ++i)
            positions[i] = QPointF(double(i) * font.metrics.aveCharWidth, 0);
        QGlyphRun run;
        run.setRawFont(cachedRaw);
        run.setGlyphIndexes(glyphs);
        run.setPositions(positions);
        p.drawGlyphRun(QPointF(x, baseline), run);
        return;
    }
    // Each character is still placed at its own cell, so a glyph of another width does not shift
    // the ones after it.
    for (qsizetype i = 0; i < s.size(); ++i)
        p.drawText(QPoint(x + int(i) * font.metrics.aveCharWidth, baseline), QString(s[i]));
}

bool textOut(HDc dc, int x, int y, const char* text, int count) {
    return extTextOut(dc, x, y, 0, nullptr, text, count);
}

bool extTextOut(HDc dc, int x, int y, unsigned options, const Rect* rect, const char* text, int count) {
    DcPainter dp(dc);
    // A count of 0 passes even with null text, so a call can use the opaque option just to fill
    // the rectangle.
    if (!dp.ok() || count < 0 || (count > 0 && !text)) return false;
    const GdiObject& font = *currentFont(dp.dc());
    const DcState& st = dp.dc().state;
    QPainter& p = dp.painter();
    QString s = decodeText(font, text, count);
    QRect cells(x, y, textWidth(font, s), font.metrics.height);
    // The clip is set before the fills so that it limits them as well as the text. An existing
    // clip is narrowed, since replacing it would let drawing escape the area already set.
    if (rect && (options & eto::clipped))
        p.setClipRect(toQRect(*rect), p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    if (rect && (options & eto::opaque)) {
        p.fillRect(toQRect(*rect), toQColor(st.bkColor));
        dp.touched(toQRect(*rect));
    }
    if (st.bkMode == BkMode::Opaque) p.fillRect(cells, toQColor(st.bkColor));
    // A printer keeps the text as text, so the document can be searched and copied.
    if (keepPrinterText(dc, PrinterText{x, y, s, font, toQColor(st.textColor)})) return true;
    p.setFont(font.font);
    p.setPen(toQColor(st.textColor));
    drawRun(p, font, x, y, s);
    // Glyphs can lean out of their cells, so the area is widened by 2 on three sides and by the
    // widest character on the right.
    dp.touched(cells.adjusted(-2, -2, font.metrics.maxCharWidth, 2));
    return true;
}

int drawText(HDc dc, const char* text, int count, const Rect& rect, unsigned format) {
    DcPainter dp(dc);
    if (!dp.ok() || !text) return 0;
    // A negative count means the text ends at its zero byte; extTextOut refuses such a count.
    if (count < 0) count = int(std::strlen(text));
    const GdiObject& font = *currentFont(dp.dc());
    const DcState& st = dp.dc().state;
    QPainter& p = dp.painter();
    p.setFont(font.font);
    QString s = decodeText(font, text, count);
    // Centre wins over right when both are given. Vertical centring works only together with
    // singleLine; other text is wrapped at words and starts at the top.
    int align = (format & dt::center) ? Qt::AlignHCenter : (format & dt::right) ? Qt::AlignRight : Qt::AlignLeft;
    align |= (format & dt::singleLine) ? ((format & dt::vCenter) ? Qt::AlignVCenter : Qt::AlignTop) | Qt::TextSingleLine
                                       : Qt::AlignTop | Qt::TextWordWrap;
    QRect box = toQRect(rect);
    QRect used = p.boundingRect(box, align, s);
    if (!(format & dt::noClip)) p.setClipRect(box, p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    if (st.bkMode == BkMode::Opaque) p.fillRect(used, toQColor(st.bkColor));
    p.setPen(toQColor(st.textColor));
    p.drawText(box, align, s);
    // Without clipping the text may reach beyond the box, so both areas are reported. The height
    // returned is that of the whole text, even where the box cuts it off.
    dp.touched(used.united(box));
    return used.height();
}

bool getTextMetrics(HDc dc, TextMetrics& metrics) {
    DcRecord* d = dcRecord(dc);
    if (!d) return false;
    metrics = currentFont(*d)->metrics;
    return true;
}

Size getTextExtent(HDc dc, const char* text, int count) {
    DcRecord* d = dcRecord(dc);
    if (!d || !text || count < 0) return Size{};
    const GdiObject& font = *currentFont(*d);
    return Size{textWidth(font, decodeText(font, text, count)), font.metrics.height};
}

bool getCharWidth(HDc dc, unsigned first, unsigned last, int* widths) {
    DcRecord* d = dcRecord(dc);
    // Codes are single bytes, and widths needs room for last - first + 1 entries: 65 to 90 fills
    // 26.
    if (!d || !widths || last < first || last > 255) return false;
    const GdiObject& font = *currentFont(*d);
    for (unsigned c = first; c <= last; ++c) {
        char byte = char(c);
        widths[c - first] = textWidth(font, decodeText(font, &byte, 1));
    }
    return true;
}

int getDeviceCaps(HDc dc, DeviceCap cap) {
    QImage* image = dcImage(dc);
    DcRecord* d = dcRecord(dc);
    // Only a memory context with an image reports its own size. Anything else, an unknown handle
    // included, gets the screen's.
    bool memory = d && d->kind == DcRecord::Kind::Memory && image;
    switch (cap) {
    case DeviceCap::HorzRes: return memory ? logicalSize(*image).width() : getSystemMetrics(SystemMetric::CxScreen);
    case DeviceCap::VertRes: return memory ? logicalSize(*image).height() : getSystemMetrics(SystemMetric::CyScreen);
    case DeviceCap::LogPixelsX:
    case DeviceCap::LogPixelsY: return 96;
    case DeviceCap::BitsPixel: return 24;
    }
    return 0;
}

bool fillRect(HDc dc, const Rect& rect, HGdi brush) {
    GdiObject* b = gdiObjectOfKind(brush, GdiObject::Kind::Brush);
    DcPainter dp(dc);
    if (!dp.ok() || !b) return false;
    // A hollow brush paints nothing, yet the call succeeds.
    if (!b->empty) dp.painter().fillRect(toQRect(rect), b->color);
    dp.touched(toQRect(rect));
    return true;
}

bool invertRect(HDc dc, const Rect& rect) {
    DcPainter dp(dc);
    QImage* image = dcImage(dc);
    if (!dp.ok() || !image) return false;
    // Flipping the low 24 bits inverts red, green and blue and leaves the top byte alone:
    // 0x00FF8000 becomes 0x00007FFF. A second call restores the picture.
    forEachPixel(*image, dp.painter(), toQRect(rect), [](uint32_t px, int, int) { return px ^ 0x00FFFFFFu; });
    dp.touched(toQRect(rect));
    return true;
}

bool rectangle(HDc dc, int left, int top, int right, int bottom) {
    DcPainter dp(dc);
    if (!dp.ok() || right <= left || bottom <= top) return false;
    const DcState& st = dp.dc().state;
    QPainter& p = dp.painter();
    QRect box(left, top, right - left, bottom - top);
    const GdiObject* brush = gdiObjectOfKind(st.brush, GdiObject::Kind::Brush);
    // With no brush or pen selected, the box is filled white and outlined in black, one pixel
    // wide.
    if (!brush || !brush->empty) p.fillRect(box, brush ? brush->color : QColor(Qt::white));
    const GdiObject* pen = gdiObjectOfKind(st.pen, GdiObject::Kind::Pen);
    if (!pen || !pen->empty) {
        int w = pen ? pen->penWidth : 1;
        QColor c = pen ? pen->color : QColor(Qt::black);
        // The outline is four filled strips inside the box, so a wider pen grows inwards. With
        // right at 10 and width 2, the right strip covers columns 8 and 9.
        p.fillRect(QRect(left, top, box.width(), w), c);
        p.fillRect(QRect(left, bottom - w, box.width(), w), c);
        p.fillRect(QRect(left, top, w, box.height()), c);
        p.fillRect(QRect(right - w, top, w, box.height()), c);
    }
    dp.touched(box);
    return true;
}

Point moveTo(HDc dc, int x, int y) {
    DcRecord* d = dcRecord(dc);
    if (!d) return Point{};
    QPoint old = std::exchange(d->state.position, QPoint(x, y));
    return Point{old.x(), old.y()};
}

bool lineTo(HDc dc, int x, int y) {
    DcPainter dp(dc);
    if (!dp.ok()) return false;
    DcState& st = dp.dc().state;
    QPoint from = st.position, to(x, y);
    // The position moves before the pen is looked at, so a null pen or a line of no length still
    // updates it.
    st.position = to;
    const GdiObject* pen = gdiObjectOfKind(st.pen, GdiObject::Kind::Pen);
    if (from == to || (pen && pen->empty)) return true;
    QPainter& p = dp.painter();
    p.setPen(QPen(pen ? pen->color : QColor(Qt::black), pen ? pen->penWidth : 1));
    // The end point is left for the next lineTo, which starts there.
    p.drawLine(from, lastPointBefore(from, to));
    dp.touched(QRect(from, to).normalized().adjusted(-2, -2, 2, 2));
    return true;
}

bool bitBlt(HDc dest, int x, int y, int width, int height, HDc source, int sourceX, int sourceY, RasterOp op) {
    DcPainter dp(dest);
    QImage* target = dcImage(dest);
    if (!dp.ok() || !target) return false;
    QRect area(x, y, width, height);
    // Inverting needs no source, so that handle is not looked at.
    if (op == RasterOp::DstInvert) {
        forEachPixel(*target, dp.painter(), area, [](uint32_t px, int, int) { return px ^ 0x00FFFFFFu; });
    } else {
        QImage* from = dcImage(source);
        if (!from) return false;
        // A copy first: the source may be the target.
        const QImage part = partAtRatio(*from, QRect(sourceX, sourceY, width, height), target->devicePixelRatio());
        if (op == RasterOp::SrcCopy) {
            dp.painter().drawImage(QRectF(x, y, width, height),
                                   part); // exactly the area, whatever the rounding of its pixels
        } else {
            const QPoint origin = devicePixels(*target, area).topLeft();
            forEachPixel(*target, dp.painter(), area, [&](uint32_t px, int px_x, int px_y) {
                const QPoint at(px_x - origin.x(), px_y - origin.y());
                // The mask keeps the target's top byte. Pixels with no counterpart in the part
                // stay as they are, and the same copy made twice restores the target.
                return part.valid(at) ? px ^ (part.pixel(at) & 0x00FFFFFFu) : px;
            });
        }
    }
    dp.touched(area);
    return true;
}

} // namespace plat
