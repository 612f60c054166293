#include "kit/terminal/row_painter.h"

#include "kit/terminal/rendition.h"
#include "platform/gdi.h"

#include <algorithm>
#include <utility>

namespace {

struct CellColors {
    plat::ColorRef fore;
    plat::ColorRef back;
};

CellColors ColorsOf(const Session* s, const TerminalCell& cell) {
    if (!s->terminalSettings.ansiColors)
        return {s->terminalSettings.textColorSetting, s->terminalSettings.backColorSetting};
    return {TerminalColor(cell.fore), TerminalColor(cell.back)};
}

plat::ColorRef Mix(plat::ColorRef fore, plat::ColorRef back, int foreQuarters) {
    auto channel = [&](uint8_t f, uint8_t b) { return uint8_t((f * foreQuarters + b * (4 - foreQuarters)) / 4); };
    return plat::rgb(channel(plat::redOf(fore), plat::redOf(back)), channel(plat::greenOf(fore), plat::greenOf(back)),
                     channel(plat::blueOf(fore), plat::blueOf(back)));
}

bool IsBlockElement(uint8_t code) { return (code >= 0xB0 && code <= 0xB2) || (code >= 0xDB && code <= 0xDF); }

// Box drawing 0xB3..0xDA: the weight of each arm (0 none, 1 single, 2 double), packed as
// up, down, left, right in two bits each.
constexpr uint8_t Arms(int up, int down, int left, int right) { return uint8_t(up << 6 | down << 4 | left << 2 | right); }
constexpr uint8_t kBoxArms[] = {
    Arms(1, 1, 0, 0), Arms(1, 1, 1, 0), Arms(1, 1, 2, 0), Arms(2, 2, 1, 0), Arms(0, 2, 1, 0), Arms(0, 1, 2, 0), // │┤╡╢╖╕
    Arms(2, 2, 2, 0), Arms(2, 2, 0, 0), Arms(0, 2, 2, 0), Arms(2, 0, 2, 0), Arms(2, 0, 1, 0), Arms(1, 0, 2, 0), // ╣║╗╝╜╛
    Arms(0, 1, 1, 0), Arms(1, 0, 0, 1), Arms(1, 0, 1, 1), Arms(0, 1, 1, 1), Arms(1, 1, 0, 1), Arms(0, 0, 1, 1), // ┐└┴┬├─
    Arms(1, 1, 1, 1), Arms(1, 1, 0, 2), Arms(2, 2, 0, 1), Arms(2, 0, 0, 2), Arms(0, 2, 0, 2), Arms(2, 0, 2, 2), // ┼╞╟╚╔╩
    Arms(0, 2, 2, 2), Arms(2, 2, 0, 2), Arms(0, 0, 2, 2), Arms(2, 2, 2, 2), Arms(1, 0, 2, 2), Arms(2, 0, 1, 1), // ╦╠═╬╧╨
    Arms(0, 1, 2, 2), Arms(0, 2, 1, 1), Arms(2, 0, 0, 1), Arms(1, 0, 0, 2), Arms(0, 1, 0, 2), Arms(0, 2, 0, 1), // ╤╥╙╘╒╓
    Arms(2, 2, 1, 1), Arms(1, 1, 2, 2), Arms(1, 0, 1, 0), Arms(0, 1, 0, 1),                                     // ╫╪┘┌
};
static_assert(sizeof kBoxArms == 0xDA - 0xB3 + 1);

bool IsBoxDrawing(uint8_t code) { return code >= 0xB3 && code <= 0xDA; }

bool IsShape(uint8_t code) { return IsBlockElement(code) || IsBoxDrawing(code); }

// A box-drawing character as strips through the cell's centre, reaching its edges so that
// neighbouring cells join without a gap.
void PaintBoxDrawing(plat::HDc dc, const plat::Rect& cell, uint8_t code, plat::ColorRef color) {
    const uint8_t arms = kBoxArms[code - 0xB3];
    const int t = std::max(1, cell.height() / 16), gap = std::max(2, cell.width() / 4);
    const int cx = cell.left + cell.width() / 2, cy = cell.top + cell.height() / 2;
    auto offsets = [&](int weight) { return weight == 2 ? std::pair{-gap / 2 - t / 2, gap / 2 + t - t / 2} : std::pair{-t / 2, -t / 2}; };
    auto strips = [&](int weight, auto strip) {
        if (weight == 0)
            return;
        const auto [a, b] = offsets(weight);
        strip(a);
        if (b != a)
            strip(b);
    };
    const int up = arms >> 6 & 3, down = arms >> 4 & 3, left = arms >> 2 & 3, right = arms & 3;
    const int reachH = std::max(left, right) == 2 ? gap / 2 + t : t; // horizontal arms meet the vertical lines
    const int reachV = std::max(up, down) == 2 ? gap / 2 + t : t;
    strips(up, [&](int o) { FillWithColor(dc, {cx + o, cell.top, cx + o + t, cy + reachH}, color); });
    strips(down, [&](int o) { FillWithColor(dc, {cx + o, cy - reachH, cx + o + t, cell.bottom}, color); });
    strips(left, [&](int o) { FillWithColor(dc, {cell.left, cy + o, cx + reachV, cy + o + t}, color); });
    strips(right, [&](int o) { FillWithColor(dc, {cx - reachV, cy + o, cell.right, cy + o + t}, color); });
}

// ░ ▒ ▓ as the colours mixed, █ ▄ ▌ ▐ ▀ as the foreground over part of the cell, box
// drawing as strips.
void PaintShape(plat::HDc dc, const plat::Rect& cell, uint8_t code, CellColors colors) {
    if (IsBoxDrawing(code)) {
        FillWithColor(dc, cell, colors.back);
        PaintBoxDrawing(dc, cell, code, colors.fore);
        return;
    }
    if (code <= 0xB2) {
        FillWithColor(dc, cell, Mix(colors.fore, colors.back, code - 0xB0 + 1));
        return;
    }
    FillWithColor(dc, cell, colors.back);
    plat::Rect part = cell;
    const int midX = cell.left + cell.width() / 2, midY = cell.top + cell.height() / 2;
    switch (code) {
    case 0xDC: part.top = midY; break;
    case 0xDD: part.right = midX; break;
    case 0xDE: part.left = midX; break;
    case 0xDF: part.bottom = midY; break;
    default: break;
    }
    FillWithColor(dc, part, colors.fore);
}

void Underline(plat::HDc dc, int left, int right, int bottom, plat::ColorRef color) {
    const plat::HGdi pen = plat::createPen(plat::PenStyle::Solid, 1, color);
    const plat::HGdi old = plat::selectObject(dc, pen);
    plat::moveTo(dc, left, bottom - 1);
    plat::lineTo(dc, right, bottom - 1);
    plat::selectObject(dc, old);
    plat::deleteObject(pen);
}

bool SameLook(const TerminalCell& a, const TerminalCell& b) {
    return a.fore == b.fore && a.back == b.back && IsShape(a.character) == IsShape(b.character);
}

} // namespace

plat::ColorRef PaddingColor(const Session* s) {
    return s->terminalSettings.ansiColors ? TerminalColor(kDefaultBackIndex) : s->terminalSettings.backColorSetting;
}

void FillWithColor(plat::HDc dc, const plat::Rect& rect, plat::ColorRef color) {
    if (rect.isEmpty())
        return;
    const plat::HGdi brush = plat::createSolidBrush(color);
    plat::fillRect(dc, rect, brush);
    plat::deleteObject(brush);
}

void PaintRow(Session* s, plat::HDc dc, int windowRow, const TerminalCell* cells, int count) {
    const int cw = s->charWidth, lh = s->lineHeight;
    const int top = s->textRect.top + (windowRow - 1) * lh;
    const int first = s->horzScrollPos; // 0-based index of the first shown column
    const int shown = std::clamp(count - first, 0, s->visibleColumns + 1);
    auto cellLeft = [&](int i) { return cw / 2 + (i - first) * cw; };
    // Glyphs taller than the row must not reach into its neighbours, or a row redrawn
    // later would leave their marks behind.
    const int saved = plat::saveDc(dc);
    plat::intersectClipRect(dc, 0, top, s->clientRect.right, top + lh);
    FillWithColor(dc, {0, top, cw / 2, top + lh}, PaddingColor(s));
    plat::setBkMode(dc, plat::BkMode::Opaque);
    for (int i = first; i < first + shown;) {
        int end = i + 1;
        while (end < first + shown && SameLook(cells[end], cells[i]))
            ++end;
        const CellColors colors = ColorsOf(s, cells[i]);
        if (IsShape(cells[i].character)) {
            for (int k = i; k < end; ++k)
                PaintShape(dc, {cellLeft(k), top, cellLeft(k + 1), top + lh}, cells[k].character, colors);
        } else {
            char text[kMaxTerminalColumns];
            for (int k = i; k < end; ++k)
                text[k - i] = char(cells[k].character);
            plat::setTextColor(dc, colors.fore);
            plat::setBkColor(dc, colors.back);
            plat::textOut(dc, cellLeft(i), top, text, end - i);
        }
        if (s->terminalSettings.ansiColors && (cells[i].fore & kCellUnderline))
            Underline(dc, cellLeft(i), cellLeft(end), top + lh, colors.fore);
        i = end;
    }
    FillWithColor(dc, {cellLeft(first + shown), top, s->clientRect.right, top + lh}, PaddingColor(s));
    plat::restoreDc(dc, saved);
}
