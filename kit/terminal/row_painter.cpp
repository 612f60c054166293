#include "kit/terminal/row_painter.h"

#include "kit/terminal/rendition.h"
#include "platform/gdi.h"

#include <algorithm>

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

// ░ ▒ ▓ as the colours mixed, █ ▄ ▌ ▐ ▀ as the foreground over part of the cell.
void PaintBlockElement(plat::HDc dc, const plat::Rect& cell, uint8_t code, CellColors colors) {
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
    return a.fore == b.fore && a.back == b.back && IsBlockElement(a.character) == IsBlockElement(b.character);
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
        if (IsBlockElement(cells[i].character)) {
            for (int k = i; k < end; ++k)
                PaintBlockElement(dc, {cellLeft(k), top, cellLeft(k + 1), top + lh}, cells[k].character, colors);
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
