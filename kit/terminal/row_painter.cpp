/*
 * Draws one terminal row in two layers. PaintRow first composes backgrounds, block elements, box
 * drawing and underlines in a RowCanvas and copies it to the device context in one go, then has
 * the platform draw the text glyphs over it. ColorsOf supplies the colours for both layers, so
 * they agree on the ANSI setting and on reverseScreen. The canvas has its own coordinates, with y
 * from 0 to the line height, while the glyphs are placed in window coordinates.
 */
#include "kit/terminal/row_painter.h"

#include "kit/terminal/rendition.h"
#include "platform/gdi.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

struct CellColors {
    plat::ColorRef fore;
    plat::ColorRef back;
};

// Without ANSI colours the cell's own indexes are ignored in favour of the settings. The
// reverseScreen swap comes last, so it works in both modes.
CellColors ColorsOf(const Session* s, const TerminalCell& cell) {
    CellColors colors{TerminalColor(cell.fore), TerminalColor(cell.back)};
    if (!s->terminalSettings.ansiColors)
        colors = {s->terminalSettings.textColorSetting, s->terminalSettings.backColorSetting};
    if (s->reverseScreen) std::swap(colors.fore, colors.back);
    return colors;
}

// Weighted average in quarters, rounded down: 255 over 0 gives 63, 127 and 191 for one, two and
// three quarters.
plat::ColorRef Mix(plat::ColorRef fore, plat::ColorRef back, int foreQuarters) {
    auto channel = [&](uint8_t f, uint8_t b) { return uint8_t((f * foreQuarters + b * (4 - foreQuarters)) / 4); };
    return plat::rgb(channel(plat::redOf(fore), plat::redOf(back)), channel(plat::greenOf(fore), plat::greenOf(back)),
                     channel(plat::blueOf(fore), plat::blueOf(back)));
}

// The pixels of one row, composed here and put on the window with one copy: backgrounds,
// block elements, box drawing and underlines. Only the glyphs of text are drawn by the
// platform, on top.
class RowCanvas {
public:
    RowCanvas(int width, int height, plat::ColorRef color)
        : m_width(width), m_height(height), m_pixels(size_t(width) * size_t(height), Argb(color)) {}
    // Clips to the canvas, since the last cell may stick out past the window's edge. For a
    // rectangle wholly to the right, the clipped right is less than left, and the std::max turns
    // that into an empty range.
    void fill(plat::Rect r, plat::ColorRef color) {
        r.left = std::max(r.left, 0);
        r.top = std::max(r.top, 0);
        r.right = std::min(r.right, m_width);
        r.bottom = std::min(r.bottom, m_height);
        const uint32_t argb = Argb(color);
        for (int y = r.top; y < r.bottom; ++y)
            std::fill(m_pixels.begin() + y * m_width + r.left,
                      m_pixels.begin() + y * m_width + std::max(r.right, r.left), argb);
    }
    void blit(plat::HDc dc, int top) const {
        const plat::HGdi bitmap = plat::createBitmap(m_width, m_height, m_pixels.data());
        const plat::HDc memory = plat::createCompatibleDc(dc);
        const plat::HGdi old = plat::selectObject(memory, bitmap);
        plat::bitBlt(dc, 0, top, m_width, m_height, memory, 0, 0, plat::RasterOp::SrcCopy);
        // The bitmap has to be out of the memory DC before it can be deleted, so the old object is
        // selected back first.
        plat::selectObject(memory, old);
        plat::deleteDc(memory);
        plat::deleteObject(bitmap);
    }

private:
    static uint32_t Argb(plat::ColorRef c) {
        // Opaque alpha in the top byte, then red, green and blue: rgb(255, 0, 0) becomes
        // 0xFFFF0000.
        return 0xFF000000u | uint32_t(plat::redOf(c)) << 16 | uint32_t(plat::greenOf(c)) << 8 | plat::blueOf(c);
    }
    int m_width;
    int m_height;
    std::vector<uint32_t> m_pixels;
};

// Together with the box-drawing range these codes cover 0xB0..0xDF without a gap.
bool IsBlockElement(uint8_t code) { return (code >= 0xB0 && code <= 0xB2) || (code >= 0xDB && code <= 0xDF); }

// Box drawing 0xB3..0xDA: the weight of each arm (0 none, 1 single, 2 double), packed as
// up, down, left, right in two bits each.
constexpr uint8_t Arms(int up, int down, int left, int right) {
    // For example Arms(0, 1, 2, 0), the entry of 0xB8, is 1 << 4 | 2 << 2 = 0x18.
    return uint8_t(up << 6 | down << 4 | left << 2 | right);
}
constexpr uint8_t kBoxArms[] = {
    Arms(1, 1, 0, 0), Arms(1, 1, 1, 0), Arms(1, 1, 2, 0), Arms(2, 2, 1, 0),
    Arms(0, 2, 1, 0), Arms(0, 1, 2, 0), // │┤╡╢╖╕
    Arms(2, 2, 2, 0), Arms(2, 2, 0, 0), Arms(0, 2, 2, 0), Arms(2, 0, 2, 0),
    Arms(2, 0, 1, 0), Arms(1, 0, 2, 0), // ╣║╗╝╜╛
    Arms(0, 1, 1, 0), Arms(1, 0, 0, 1), Arms(1, 0, 1, 1), Arms(0, 1, 1, 1),
    Arms(1, 1, 0, 1), Arms(0, 0, 1, 1), // ┐└┴┬├─
    Arms(1, 1, 1, 1), Arms(1, 1, 0, 2), Arms(2, 2, 0, 1), Arms(2, 0, 0, 2),
    Arms(0, 2, 0, 2), Arms(2, 0, 2, 2), // ┼╞╟╚╔╩
    Arms(0, 2, 2, 2), Arms(2, 2, 0, 2), Arms(0, 0, 2, 2), Arms(2, 2, 2, 2),
    Arms(1, 0, 2, 2), Arms(2, 0, 1, 1), // ╦╠═╬╧╨
    Arms(0, 1, 2, 2), Arms(0, 2, 1, 1), Arms(2, 0, 0, 1), Arms(1, 0, 0, 2),
    Arms(0, 1, 0, 2), Arms(0, 2, 0, 1), // ╤╥╙╘╒╓
    Arms(2, 2, 1, 1), Arms(1, 1, 2, 2), Arms(1, 0, 1, 0), Arms(0, 1, 0, 1), // ╫╪┘┌
};
// The table is indexed by code - 0xB3, so it needs exactly 40 one-byte entries; a dropped or extra
// one would shift the characters after it.
static_assert(sizeof kBoxArms == 0xDA - 0xB3 + 1);

bool IsBoxDrawing(uint8_t code) { return code >= 0xB3 && code <= 0xDA; }

bool IsShape(uint8_t code) { return IsBlockElement(code) || IsBoxDrawing(code); }

// A box-drawing character as strips through the cell's centre, reaching its edges so that
// neighbouring cells join without a gap.
void PaintBoxDrawing(RowCanvas& canvas, const plat::Rect& cell, uint8_t code, plat::ColorRef color) {
    const uint8_t arms = kBoxArms[code - 0xB3];
    // Line thickness and the space between double lines follow the cell size; an 8 by 16 cell
    // gives t = 1 and gap = 2.
    const int t = std::max(1, cell.height() / 16), gap = std::max(2, cell.width() / 4);
    const int cx = cell.left + cell.width() / 2, cy = cell.top + cell.height() / 2;
    auto strips = [&](int weight, auto strip) {
        if (weight == 1) {
            strip(-t / 2);
        } else if (weight == 2) {
            // The pair lies around the centre with the gap left free: with t = 1 and gap = 2 the
            // offsets are -1 and 2, leaving pixels 0 and 1 empty.
            strip(-gap / 2 - t / 2);
            strip(gap / 2 + t - t / 2);
        }
    };
    const int up = arms >> 6 & 3, down = arms >> 4 & 3, left = arms >> 2 & 3, right = arms & 3;
    const int reachH = std::max(left, right) == 2 ? gap / 2 + t : t; // vertical arms meet the horizontal lines
    // The same for horizontal arms: they run past the centre far enough to reach both lines of a
    // double vertical, or corners would show a notch.
    const int reachV = std::max(up, down) == 2 ? gap / 2 + t : t;
    strips(up, [&](int o) { canvas.fill({cx + o, cell.top, cx + o + t, cy + reachH}, color); });
    strips(down, [&](int o) { canvas.fill({cx + o, cy - reachH, cx + o + t, cell.bottom}, color); });
    strips(left, [&](int o) { canvas.fill({cell.left, cy + o, cx + reachV, cy + o + t}, color); });
    strips(right, [&](int o) { canvas.fill({cx - reachV, cy + o, cell.right, cy + o + t}, color); });
}

// ░ ▒ ▓ as the colours mixed, █ ▄ ▌ ▐ ▀ as the foreground over part of the cell, box
// drawing as strips; the cell's background is already there.
void PaintShape(RowCanvas& canvas, const plat::Rect& cell, uint8_t code, CellColors colors) {
    if (IsBoxDrawing(code)) {
        PaintBoxDrawing(canvas, cell, code, colors.fore);
        return;
    }
    // Box drawing has already returned and PaintRow passes shapes only, so what is left up to 0xB2
    // is the three shades, with 1, 2 or 3 quarters of foreground.
    if (code <= 0xB2) {
        canvas.fill(cell, Mix(colors.fore, colors.back, code - 0xB0 + 1));
        return;
    }
    plat::Rect part = cell;
    // Opposite halves share the same midpoint, so they meet exactly even when the cell size is
    // odd.
    const int midX = cell.left + cell.width() / 2, midY = cell.top + cell.height() / 2;
    switch (code) {
    case 0xDC: part.top = midY; break;
    case 0xDD: part.right = midX; break;
    case 0xDE: part.left = midX; break;
    case 0xDF: part.bottom = midY; break;
    // 0xDB keeps the whole cell.
    default: break;
    }
    canvas.fill(part, colors.fore);
}

bool IsText(const TerminalCell& cell) { return !IsShape(cell.character); }

} // namespace

// Gives the colour that ColorsOf gives the background of a cell in default colours, so the padding
// blends with blank cells in normal and reversed screens.
plat::ColorRef PaddingColor(const Session* s) {
    if (s->reverseScreen)
        return s->terminalSettings.ansiColors ? TerminalColor(kDefaultForeIndex) : s->terminalSettings.textColorSetting;
    return s->terminalSettings.ansiColors ? TerminalColor(kDefaultBackIndex) : s->terminalSettings.backColorSetting;
}

void FillWithColor(plat::HDc dc, const plat::Rect& rect, plat::ColorRef color) {
    if (rect.isEmpty()) return;
    const plat::HGdi brush = plat::createSolidBrush(color);
    plat::fillRect(dc, rect, brush);
    plat::deleteObject(brush);
}

// windowRow counts from 1. Column positions in cells count from 0, and count is the number of
// cells that may be read.
void PaintRow(Session* s, plat::HDc dc, int windowRow, const TerminalCell* cells, int count) {
    const int cw = s->charWidth, lh = s->lineHeight;
    // At least one pixel, so the canvas bitmap is never empty.
    const int width = std::max(s->clientRect.right, 1);
    const int top = s->textRect.top + (windowRow - 1) * lh;
    const int first = s->horzScrollPos; // 0-based index of the first shown column
    // One column more than visibleColumns, for a cell cut by the right edge. With count 80, first
    // 10 and 60 visible columns, last is 10 + min(70, 61) = 71. Scrolled past count, the range is
    // empty and only padding is drawn.
    const int last = first + std::clamp(count - first, 0, s->visibleColumns + 1);
    // Text starts half a character in from the left: with cw = 8 the first shown cell is at 4, the
    // next at 12.
    auto cellLeft = [&](int i) { return cw / 2 + (i - first) * cw; };

    RowCanvas canvas(width, lh, PaddingColor(s));
    for (int i = first; i < last; ++i) {
        const plat::Rect cell{cellLeft(i), 0, cellLeft(i + 1), lh};
        const CellColors colors = ColorsOf(s, cells[i]);
        canvas.fill(cell, colors.back);
        if (IsShape(cells[i].character)) PaintShape(canvas, cell, cells[i].character, colors);
        // Drawn after the shape and for spaces too, so an underline runs unbroken across blanks
        // and block elements.
        if (s->terminalSettings.ansiColors && (cells[i].fore & kCellUnderline))
            canvas.fill({cell.left, lh - 1, cell.right, lh}, colors.fore);
    }
    canvas.blit(dc, top);

    // The glyphs, in runs of one colour. They are clipped to the row: a glyph taller than the
    // row must leave no mark in its neighbours, which may be redrawn without it.
    const int saved = plat::saveDc(dc);
    plat::intersectClipRect(dc, 0, top, width, top + lh);
    // Transparent, or the text would paint over the backgrounds already copied.
    plat::setBkMode(dc, plat::BkMode::Transparent);
    for (int i = first; i < last;) {
        // A run does not start at a space, whose background is already on the window, but it may
        // contain spaces of the same foreground.
        if (!IsText(cells[i]) || cells[i].character == ' ') {
            ++i;
            continue;
        }
        const plat::ColorRef fore = ColorsOf(s, cells[i]).fore;
        int end = i + 1;
        while (end < last && IsText(cells[end]) && ColorsOf(s, cells[end]).fore == fore) ++end;
        // A run can be as long as the shown part of the row, so count must not exceed
        // kMaxTerminalColumns.
        char text[kMaxTerminalColumns];
        for (int k = i; k < end; ++k) text[k - i] = char(cells[k].character);
        plat::setTextColor(dc, fore);
        // Only the run's first cell is positioned here; the others follow the font's advance,
        // which must equal charWidth for glyphs to stay on their cells.
        plat::textOut(dc, cellLeft(i), top, text, end - i);
        i = end;
    }
    plat::restoreDc(dc, saved);
}
