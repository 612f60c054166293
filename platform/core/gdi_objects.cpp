/*
 * Makes, finds, selects and deletes the fonts, pens, brushes and bitmaps that the program knows by
 * handle. All of them live in one handle table, to which the create functions add, while stock
 * objects are made on first request and then reused. selectObject puts a handle into a context's
 * state and keeps a count of selections on the object. deleteObject refuses while that count is
 * above zero, so an object in use is not removed.
 */
#include "platform/core/dc_record.h"
#include "platform/core/device_pixels.h"
#include "platform/core/font_mapper.h"
#include "platform/core/gdi_record.h"
#include "platform/core/handle_table.h"

#include <map>

namespace plat {

namespace {

// Being local to the function, the table is built on first use, whatever the order in which other
// static objects start.
HandleTable<HGdi, GdiObject>& table() {
    static HandleTable<HGdi, GdiObject> objects;
    return objects;
}

GdiObject brushOf(QColor color, bool hollow) {
    GdiObject o;
    o.kind = GdiObject::Kind::Brush;
    o.color = color;
    o.empty = hollow;
    return o;
}

GdiObject penOf(QColor color, int width, bool null) {
    GdiObject o;
    o.kind = GdiObject::Kind::Pen;
    o.color = color;
    // A width below 1 becomes 1; with 0, rectangle would draw strips of no thickness.
    o.penWidth = std::max(width, 1);
    o.empty = null;
    return o;
}

GdiObject stockFont(StockObject which) {
    FontSpec spec;
    // No face name is set here, so the pitch and family bits choose the face: terminal for the
    // fixed fonts, sans for the other two.
    bool fixed = which != StockObject::SystemFont && which != StockObject::AnsiVarFont;
    spec.charSet = which == StockObject::OemFixedFont ? charset::oem : charset::ansi;
    spec.pitchAndFamily = fixed ? pitch::fixed | pitch::familyModern : pitch::variable | pitch::familySwiss;
    spec.height = 16;
    spec.weight = which == StockObject::SystemFont ? 700 : 400;
    return makeFontObject(spec);
}

GdiObject makeStock(StockObject which) {
    switch (which) {
    case StockObject::WhiteBrush: return brushOf(Qt::white, false);
    case StockObject::LightGrayBrush: return brushOf(QColor(192, 192, 192), false);
    case StockObject::GrayBrush: return brushOf(QColor(128, 128, 128), false);
    case StockObject::DarkGrayBrush: return brushOf(QColor(64, 64, 64), false);
    case StockObject::BlackBrush: return brushOf(Qt::black, false);
    case StockObject::HollowBrush: return brushOf(Qt::black, true);
    case StockObject::WhitePen: return penOf(Qt::white, 1, false);
    case StockObject::BlackPen: return penOf(Qt::black, 1, false);
    case StockObject::NullPen: return penOf(Qt::black, 1, true);
    // Everything not listed is taken for a font, so a new stock pen or brush needs a case of its
    // own.
    default: return stockFont(which);
    }
}

} // namespace

HGdi newGdiObject(GdiObject object) { return table().add(std::move(object)); }

GdiObject* gdiObject(HGdi handle) { return table().find(handle); }

// An unknown handle and an object of another kind both give null, so callers need one test.
GdiObject* gdiObjectOfKind(HGdi handle, GdiObject::Kind kind) {
    GdiObject* o = gdiObject(handle);
    return o && o->kind == kind ? o : nullptr;
}

HGdi getStockObject(StockObject which) {
    static std::map<StockObject, HGdi> made;
    auto it = made.find(which);
    if (it != made.end()) return it->second;
    GdiObject o = makeStock(which);
    o.stock = true;
    HGdi h = newGdiObject(std::move(o));
    made[which] = h;
    return h;
}

HGdi systemFont() { return getStockObject(StockObject::SystemFont); }

HGdi createFont(const FontSpec& spec) { return newGdiObject(makeFontObject(spec)); }

HGdi createSolidBrush(ColorRef color) { return newGdiObject(brushOf(toQColor(color), false)); }

HGdi createPen(PenStyle style, int width, ColorRef color) {
    return newGdiObject(penOf(toQColor(color), width, style == PenStyle::Null));
}

HGdi createBitmap(int width, int height, const uint32_t* pixels) {
    if (width <= 0 || height <= 0) return HGdi::None;
    GdiObject o;
    o.kind = GdiObject::Kind::Bitmap;
    o.bitmap = QImage(width, height, QImage::Format_RGB32);
    // Rows are packed from the top without padding: at width 10, row 2 is read from values 20 to
    // 29. Each row is copied on its own because the image decides where its scan lines start.
    if (pixels) {
        for (int y = 0; y < height; ++y)
            std::copy(pixels + size_t(y) * size_t(width), pixels + size_t(y + 1) * size_t(width),
                      reinterpret_cast<uint32_t*>(o.bitmap.scanLine(y)));
    } else {
        o.bitmap.fill(Qt::black);
    }
    return newGdiObject(std::move(o));
}

// A bitmap for drawing that is then copied to dc holds dc's device pixels, so what is drawn
// on it keeps its sharpness on a screen of high resolution.
HGdi createCompatibleBitmap(HDc dc, int width, int height) {
    if (width <= 0 || height <= 0) return HGdi::None;
    const DcRecord* record = dcRecord(dc);
    // A screen context gives no image to match, so the largest screen ratio is used. At ratio 2, a
    // bitmap of 100 by 50 holds 200 by 100 device pixels, while getBitmapSize still answers 100 by
    // 50.
    const QImage* target = record && record->kind != DcRecord::Kind::Screen ? dcImage(dc) : nullptr;
    GdiObject o;
    o.kind = GdiObject::Kind::Bitmap;
    o.bitmap = imageAtRatio(QSize(width, height), target ? target->devicePixelRatio() : screenPixelRatio(), Qt::black);
    return newGdiObject(std::move(o));
}

Size getBitmapSize(HGdi bitmap) {
    GdiObject* o = gdiObjectOfKind(bitmap, GdiObject::Kind::Bitmap);
    if (!o) return Size{};
    const QSize size = logicalSize(o->bitmap);
    return Size{size.width(), size.height()};
}

HGdi selectObject(HDc dc, HGdi obj) {
    DcRecord* d = dcRecord(dc);
    GdiObject* o = gdiObject(obj);
    if (!d || !o) return HGdi::None;
    HGdi* slot = nullptr;
    switch (o->kind) {
    case GdiObject::Kind::Font: slot = &d->state.font; break;
    case GdiObject::Kind::Pen: slot = &d->state.pen; break;
    case GdiObject::Kind::Brush: slot = &d->state.brush; break;
    case GdiObject::Kind::Bitmap:
        // Bitmaps can be selected only into memory contexts.
        if (d->kind != DcRecord::Kind::Memory) return HGdi::None;
        slot = &d->state.bitmap;
        break;
    }
    HGdi old = *slot;
    // The old object is released before the new one is counted, so selecting the same object again
    // leaves its count unchanged: 1, 0, 1.
    if (GdiObject* previous = gdiObject(old)) --previous->selections;
    *slot = obj;
    ++o->selections;
    // An empty slot stands for a default, so its stock object is returned and the caller can
    // select it back later. Bitmaps have no default, so a first successful selection returns None,
    // just as a failure does.
    if (old == HGdi::None) {
        switch (o->kind) {
        case GdiObject::Kind::Font: return systemFont();
        case GdiObject::Kind::Pen: return getStockObject(StockObject::BlackPen);
        case GdiObject::Kind::Brush: return getStockObject(StockObject::WhiteBrush);
        case GdiObject::Kind::Bitmap: return HGdi::None;
        }
    }
    return old;
}

bool deleteObject(HGdi obj) {
    GdiObject* o = gdiObject(obj);
    if (!o || o->selections > 0) return false;
    // Stock objects report success but stay in the table, because getStockObject keeps handing out
    // the same handle.
    if (o->stock) return true;
    table().remove(obj);
    return true;
}

QColor toQColor(ColorRef c) { return QColor(redOf(c), greenOf(c), blueOf(c)); }

} // namespace plat
