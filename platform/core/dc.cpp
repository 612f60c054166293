/*
 * Keeps the table of drawing contexts and finds the image each one draws into. Callers create a
 * context, change its DcState, and save or restore copies of it; a DcPainter then draws on the
 * image under the combined clip and reports the touched area when it goes out of scope. Each
 * DcState, current or saved, counts as one selection of its GDI objects, so every copy made or
 * dropped must keep those counts in balance.
 */
#include "platform/core/dc_record.h"
#include "platform/core/device_pixels.h"
#include "platform/core/handle_table.h"
#include "platform/core/window_record.h"
#include "platform/paint.h"
#include "platform/print/job.h"

#include <vector>

namespace plat {

namespace {

HandleTable<HDc, DcRecord>& table() {
    static HandleTable<HDc, DcRecord> dcs;
    return dcs;
}

// Answers nullptr for a memory context without a bitmap, which leaves a DcPainter on it not ok().
QImage* targetImage(DcRecord& dc) {
    switch (dc.kind) {
    case DcRecord::Kind::Window: return backingImage(dc.hwnd);
    case DcRecord::Kind::Memory: {
        GdiObject* b = gdiObjectOfKind(dc.state.bitmap, GdiObject::Kind::Bitmap);
        return b ? &b->bitmap : nullptr;
    }
    case DcRecord::Kind::Screen: {
        // Gives screen contexts something valid to paint on; what is drawn there is never shown.
        static QImage scratch(1, 1, QImage::Format_RGB32);
        return &scratch;
    }
    }
    return nullptr;
}

void releaseSelections(const DcState& state) {
    for (HGdi h : {state.font, state.pen, state.brush, state.bitmap})
        if (GdiObject* o = gdiObject(h)) --o->selections;
}

void addSelections(const DcState& state) {
    for (HGdi h : {state.font, state.pen, state.brush, state.bitmap})
        if (GdiObject* o = gdiObject(h)) ++o->selections;
}

} // namespace

HDc newDc(DcRecord record) { return table().add(std::move(record)); }

DcRecord* dcRecord(HDc dc) { return table().find(dc); }

void deleteDcRecord(HDc dc) {
    DcRecord* d = dcRecord(dc);
    if (!d) return;
    releaseSelections(d->state);
    // Saved states hold counts of their own; missing them would leave their objects looking
    // selected after the context is gone.
    for (const DcState& s : d->saved) releaseSelections(s);
    table().remove(dc);
}

std::vector<HDc> liveDcs() { return table().handles(); }

const GdiObject* currentFont(const DcRecord& dc) {
    if (const GdiObject* f = gdiObjectOfKind(dc.state.font, GdiObject::Kind::Font)) return f;
    return gdiObject(systemFont());
}

QImage* dcImage(HDc dc) {
    DcRecord* d = dcRecord(dc);
    return d ? targetImage(*d) : nullptr;
}

HDc getDc(Hwnd hwnd) {
    if (hwnd == Hwnd::None) return newDc(DcRecord{DcRecord::Kind::Screen, Hwnd::None, {}, {}, {}});
    if (!windowRecord(hwnd)) return HDc::None;
    return newDc(DcRecord{DcRecord::Kind::Window, hwnd, {}, {}, {}});
}

bool releaseDc(Hwnd, HDc dc) {
    if (!dcRecord(dc)) return false;
    deleteDcRecord(dc);
    return true;
}

HDc createCompatibleDc(HDc) { return newDc(DcRecord{DcRecord::Kind::Memory, Hwnd::None, {}, {}, {}}); }

bool deleteDc(HDc dc) {
    bool deleted = releaseDc(Hwnd::None, dc);
    endPrinterDc(dc);
    return deleted;
}

ColorRef setTextColor(HDc dc, ColorRef color) {
    DcRecord* d = dcRecord(dc);
    if (!d) return 0;
    return std::exchange(d->state.textColor, color);
}

ColorRef setBkColor(HDc dc, ColorRef color) {
    DcRecord* d = dcRecord(dc);
    if (!d) return 0;
    return std::exchange(d->state.bkColor, color);
}

BkMode setBkMode(HDc dc, BkMode mode) {
    DcRecord* d = dcRecord(dc);
    if (!d) return BkMode::Opaque;
    return std::exchange(d->state.bkMode, mode);
}

// Can only narrow the clip; restoring a saved state widens it again. Right and bottom are
// exclusive: left 10 and right 30 cover columns 10 to 29.
bool intersectClipRect(HDc dc, int left, int top, int right, int bottom) {
    DcRecord* d = dcRecord(dc);
    if (!d) return false;
    QRegion r(QRect(left, top, right - left, bottom - top));
    d->state.clip = d->state.clip ? d->state.clip->intersected(r) : r;
    return true;
}

int saveDc(HDc dc) {
    DcRecord* d = dcRecord(dc);
    if (!d) return 0;
    d->saved.push_back(d->state);
    // The saved copy names the same objects as the current state, so they are counted a second
    // time.
    addSelections(d->state);
    return int(d->saved.size());
}

bool restoreDc(HDc dc, int level) {
    DcRecord* d = dcRecord(dc);
    if (!d) return false;
    // Negative levels count back from the newest: with three saved, -1 becomes 3 and -3 becomes 1.
    if (level < 0) level = int(d->saved.size()) + 1 + level;
    if (level < 1 || level > int(d->saved.size())) return false;
    releaseSelections(d->state);
    // The restored state brings along the count it held while saved, so nothing is added. With
    // three saved and level 2, the current state and the third are released, the second becomes
    // current, and one stays saved.
    d->state = d->saved[size_t(level) - 1];
    for (size_t i = size_t(level); i < d->saved.size(); ++i) releaseSelections(d->saved[i]);
    d->saved.resize(size_t(level) - 1);
    return true;
}

// The record and image are held by pointer until the destructor, so the context must not be
// deleted in between.
DcPainter::DcPainter(HDc dc) : m_dc(dcRecord(dc)) {
    if (!m_dc || !(m_image = targetImage(*m_dc))) return;
    m_painter.begin(m_image);
    std::optional<QRegion> clip = m_dc->paintClip;
    // With both clips only their overlap is drawn; with one, that one applies.
    if (m_dc->state.clip) clip = clip ? clip->intersected(*m_dc->state.clip) : *m_dc->state.clip;
    if (clip) m_painter.setClipRegion(*clip);
}

DcPainter::~DcPainter() {
    if (!m_image) return;
    // Painting must be finished before the image is shown. Only window contexts are shown, and
    // only the touched part that lies within the image.
    m_painter.end();
    if (m_dc->kind == DcRecord::Kind::Window && !m_touched.isEmpty())
        showBackingChange(m_dc->hwnd, m_touched.intersected(logicalRect(*m_image)));
}

} // namespace plat
