#include "kit/terminal/interpreter.h"

#include "kit/terminal/screen_buffer.h"
#include "kit/terminal/tab_stops.h"
#include "kit/terminal/terminal_api.h"
#include "kit/terminal/view.h"

#include <algorithm>

namespace {

constexpr int Key(uint8_t marker, uint8_t final) { return (marker << 8) | final; }

// Rendition, reports and modes leave a pending VT100 wrap alone; moves and edits end it.
bool KeepsPendingWrap(uint8_t final) {
    return final == 'm' || final == 'n' || final == 'c' || final == 'h' || final == 'l';
}

void CursorUp(Session* s, int n) {
    const int top = s->cursorRow >= s->marginTop ? s->marginTop : 1;
    SetRow(s, std::max(s->cursorRow - n, top));
}

void CursorDown(Session* s, int n) {
    const int bottom = s->cursorRow <= s->marginBottom ? s->marginBottom : s->bufferRows;
    SetRow(s, std::min(s->cursorRow + n, bottom));
}

// ED: 0 to the end, 1 from the start, 2 the whole screen (kept in the scroll-back).
void EraseDisplay(Session* s, int mode) {
    switch (mode) {
    case 0:
        if (s->cursorRow == 1 && s->cursorColumn == 1)
            SCREENUP(s);
        else
            EraseToEndOfScreen(s);
        break;
    case 1: EraseFromStartOfScreen(s); break;
    case 2: {
        const int row = s->cursorRow, column = s->cursorColumn;
        SCREENUP(s);
        if (IsVt100Mode(s)) {
            SyncViewMetrics(s, ViewSync::Reset);
            SetRow(s, row);
            SetColumn(s, column);
        }
        break;
    }
    default: break;
    }
}

// EL: 0 to the end of the line, 1 from its start, 2 the whole line.
void EraseInLine(Session* s, int mode) {
    switch (mode) {
    case 0: EraseToEndOfLine(s); break;
    case 1: EraseToCursorInLine(s); break;
    case 2: EraseLine(s); break;
    default: break;
    }
}

bool CursorInRegion(const Session* s) { return s->cursorRow >= s->marginTop && s->cursorRow <= s->marginBottom; }

void InsertLinesAtCursor(Session* s, int n) {
    if (!CursorInRegion(s)) return;
    InsertLines(s, s->cursorRow, n, s->marginBottom);
    s->cursorRowHigh = int16_t(std::min(s->cursorRowHigh + n, int(s->bufferRows)));
}

void DeleteLinesAtCursor(Session* s, int n) {
    if (CursorInRegion(s)) DeleteLines(s, s->cursorRow, n, s->marginBottom);
}

// SGR: each parameter in turn; the extended colours 38/48 are skipped with their arguments.
void SelectGraphicRendition(Session* s) {
    const int count = std::min(int(s->csiParameterCount), kMaxCsiParameters);
    for (int i = 0; i < count; ++i) {
        const int p = CsiParameter(s, i, 0);
        if (p == 38 || p == 48) {
            const int form = CsiParameter(s, i + 1, 0);
            i += form == 5 ? 2 : form == 2 ? 4 : 1;
            continue;
        }
        PROCESSCOLORFUNC(s, int16_t(p));
    }
}

// DECSTBM: a region of at least two rows; anything else is ignored.
void SetScrollingRegion(Session* s) {
    const int top = std::max(CsiParameter(s, 0, 1), 1);
    int bottom = CsiParameter(s, 1, s->bufferRows);
    if (bottom < 1 || bottom > s->bufferRows) bottom = s->bufferRows;
    if (top >= bottom) return;
    s->marginTop = int16_t(top);
    s->marginBottom = s->scrollBottom = int16_t(bottom);
    PlaceCursor(s, 1, 1);
}

void DeviceStatusReport(Session* s, int request) {
    if (request == kRequestStatus || request == kRequestCursorPosition) RequestReply(s, int16_t(request));
}

void TabClear(Session* s, int mode) {
    if (mode == 0)
        ClearTabStop(s, s->cursorColumn);
    else if (mode == 3)
        ClearAllTabStops(s);
}

// SCOSC / SCORC: the cursor's screen position only.
void SavePosition(Session* s) {
    s->savedCursor.cursorRow = s->cursorRow;
    s->savedCursor.cursorColumn = s->cursorColumn;
}

void RestorePosition(Session* s) {
    SetRow(s, s->savedCursor.cursorRow);
    SetColumn(s, s->savedCursor.cursorColumn);
}

} // namespace

void DispatchCsi(Session* s, uint8_t final) {
    if (s->csiIntermediate != 0) {
        IgnoreSequence(s);
        return;
    }
    const int n = CsiCount(s, 0);
    if (!KeepsPendingWrap(final)) s->lastColumnFlag = 0;
    switch (Key(s->csiPrivateMarker, final)) {
    case Key(0, 'A'): CursorUp(s, n); break; // CUU
    case Key(0, 'B'): CursorDown(s, n); break; // CUD: stops at the margin
    case Key(0, 'C'): SetColumn(s, s->cursorColumn + n); break; // CUF
    case Key(0, 'D'): SetColumn(s, s->cursorColumn - n); break; // CUB
    case Key(0, 'E'):
        CursorDown(s, n);
        SetColumn(s, 1);
        break; // CNL
    case Key(0, 'F'):
        CursorUp(s, n);
        SetColumn(s, 1);
        break; // CPL
    case Key(0, 'G'):
    case Key(0, '`'): SetColumn(s, n); break; // CHA, HPA
    case Key(0, 'd'): PlaceCursor(s, n, s->cursorColumn); break; // VPA
    case Key(0, 'H'):
    case Key(0, 'f'): // CUP, HVP
        PlaceCursor(s, CsiCount(s, 0), CsiCount(s, 1));
        break;
    case Key(0, 'J'):
    case Key('?', 'J'): EraseDisplay(s, CsiParameter(s, 0, 0)); break; // ED
    case Key(0, 'K'):
    case Key('?', 'K'): EraseInLine(s, CsiParameter(s, 0, 0)); break; // EL
    case Key(0, 'L'): InsertLinesAtCursor(s, n); break; // IL
    case Key(0, 'M'): DeleteLinesAtCursor(s, n); break; // DL
    case Key(0, 'P'): DeleteCharacters(s, n); break; // DCH
    case Key(0, '@'): InsertCharacters(s, n); break; // ICH
    case Key(0, 'X'): EraseCharacters(s, n); break; // ECH
    case Key(0, 'S'): ScrollRegionUp(s, n); break; // SU
    case Key(0, 'T'): ScrollRegionDown(s, n); break; // SD
    case Key(0, 'c'): // DA: identify
        if (CsiParameter(s, 0, 0) == 0) RequestReply(s, kRequestIdentify);
        break;
    case Key(0, 'g'): TabClear(s, CsiParameter(s, 0, 0)); break; // TBC
    case Key(0, 'h'): SetModes(s, true); break; // SM
    case Key(0, 'l'): SetModes(s, false); break; // RM
    case Key('?', 'h'):
    case Key('=', 'h'): SetPrivateModes(s, true); break; // DECSET
    case Key('?', 'l'):
    case Key('=', 'l'): SetPrivateModes(s, false); break; // DECRST
    case Key(0, 'm'): SelectGraphicRendition(s); break; // SGR
    case Key(0, 'n'):
    case Key('?', 'n'): DeviceStatusReport(s, CsiParameter(s, 0, 0)); break; // DSR
    case Key(0, 'r'): SetScrollingRegion(s); break; // DECSTBM
    case Key(0, 's'): SavePosition(s); break; // SCOSC
    case Key(0, 'u'): RestorePosition(s); break; // SCORC
    default: IgnoreSequence(s); break;
    }
}

// The one place unknown sequences reach: nothing is done, nothing is reported.
void IgnoreSequence(Session*) {}
