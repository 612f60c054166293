#pragma once
// Drawing contexts and the painter that draws through one. Private to platform/.

#include "platform/core/gdi_record.h"
#include "platform/gdi.h"

#include <QImage>
#include <QPainter>
#include <QRegion>

#include <optional>
#include <vector>

namespace plat {

struct DcState {
    HGdi font = HGdi::None; // None: the system font
    HGdi pen = HGdi::None; // None: the black pen
    HGdi brush = HGdi::None; // None: the white brush
    HGdi bitmap = HGdi::None; // memory contexts: the bitmap drawn into
    ColorRef textColor = rgb(0, 0, 0);
    ColorRef bkColor = rgb(255, 255, 255);
    BkMode bkMode = BkMode::Opaque;
    QPoint position;
    std::optional<QRegion> clip; // intersectClipRect's clip, in context coordinates
};

struct DcRecord {
    enum class Kind { Window, Screen, Memory };
    Kind kind = Kind::Screen;
    Hwnd hwnd = Hwnd::None;
    std::optional<QRegion> paintClip; // beginPaint's area
    DcState state;
    std::vector<DcState> saved;
};

HDc newDc(DcRecord record);
DcRecord* dcRecord(HDc dc);
void deleteDcRecord(HDc dc);
// Every live context (objects selected into one cannot be deleted).
std::vector<HDc> liveDcs();

QColor toQColor(ColorRef c);
const GdiObject* currentFont(const DcRecord& dc);
// The image a context draws into (nullptr when it has none).
QImage* dcImage(HDc dc);

// Draws on a context's image for the length of a scope, clipped as the context says, and
// shows what was drawn once done (on a window, it reaches the screen).
class DcPainter {
public:
    explicit DcPainter(HDc dc);
    ~DcPainter();
    DcPainter(const DcPainter&) = delete;
    DcPainter& operator=(const DcPainter&) = delete;

    bool ok() const { return m_image != nullptr; }
    QPainter& painter() { return m_painter; }
    DcRecord& dc() { return *m_dc; }
    // The part of the image drawn (to be shown); in context coordinates.
    void touched(const QRect& area) { m_touched |= area; }

private:
    DcRecord* m_dc = nullptr;
    QImage* m_image = nullptr;
    QPainter m_painter;
    QRect m_touched;
};

} // namespace plat
