/*
 * Moves the cursor, saves and restores its state, rebuilds the screen at another width and resets
 * the terminal, working on session fields throughout. Saving and restoring share the single
 * savedCursor record, so a new save overwrites the last one. The reset ends with a save, so a
 * later restore has a defined state to return to.
 */
#include "kit/terminal/interpreter.h"

#include "kit/terminal/charsets.h"
#include "kit/terminal/display.h"
#include "kit/terminal/rendition.h"
#include "kit/terminal/screen_buffer.h"
#include "kit/terminal/tab_stops.h"
#include "kit/terminal/terminal_api.h"

#include <algorithm>
#include <cstring>

void PlaceCursor(Session* s, int row, int column) {
    // Origin mode counts rows from the top margin and stops at the bottom one: with margins 5 and
    // 20, row 3 becomes 7 and row 30 becomes 20.
    if (s->originMode) row = std::min(row + s->marginTop - 1, int(s->marginBottom));
    SetRow(s, row);
    SetColumn(s, column);
    s->lastColumnFlag = 0;
}

void SaveCursorState(Session* s) {
    SavedCursorState& saved = s->savedCursor;
    saved.cursorRow = s->cursorRow;
    saved.cursorColumn = s->cursorColumn;
    saved.shiftOut = s->shiftOut;
    saved.designateTarget = s->designateTarget;
    std::memcpy(saved.charsets, s->charsets, sizeof saved.charsets);
    saved.rendition[0] = s->baseFore;
    saved.rendition[1] = s->baseBack;
    saved.rendition[2] = s->renditionFlags;
    saved.autoWrapMode = s->autoWrapMode;
    saved.originMode = s->originMode;
}

void RestoreCursorState(Session* s) {
    const SavedCursorState& saved = s->savedCursor;
    // The saved row is absolute; PlaceCursor would add the margin offset a second time in origin
    // mode.
    SetRow(s, saved.cursorRow);
    SetColumn(s, saved.cursorColumn);
    s->shiftOut = saved.shiftOut;
    s->designateTarget = saved.designateTarget;
    std::memcpy(s->charsets, saved.charsets, sizeof s->charsets);
    s->baseFore = saved.rendition[0];
    s->baseBack = saved.rendition[1];
    s->renditionFlags = saved.rendition[2];
    ApplyRendition(s);
    s->autoWrapMode = saved.autoWrapMode;
    s->originMode = saved.originMode;
    s->lastColumnFlag = 0;
}

// DECCOLM: a new, empty screen of the other width; the scroll-back and the host's tab
// stops stay, the margins and the cursor are reset.
void SetColumnMode(Session* s, int columns) {
    if (s->columns == columns || !s->screenBufferMemory) return;
    // The tab stops are copied out here and put back after the rebuild, so nothing done to them in
    // between lasts.
    uint8_t tabStops[sizeof s->tabStops];
    std::memcpy(tabStops, s->tabStops, sizeof tabStops);
    const int rows = s->bufferRows;
    FreeScreenBuffer(s);
    CreateScreenBuffer(s, rows, columns);
    std::memcpy(s->tabStops, tabStops, sizeof tabStops);
    LayOutAgain(s);
    CLEARSCR(s);
    PlaceCursor(s, 1, 1);
}

int16_t INITTERMINALMODE(Session* s) {
    s->inEscape = s->escapeLength = s->hashPending = 0;
    s->cursorKeyPrefix = '[';
    s->insertMode = s->newLineMode = 0;
    // Cells already drawn inverted are not marked as changed, so leaving reverse screen needs
    // every row redrawn.
    if (s->reverseScreen) RequestFullRepaint(s);
    s->reverseScreen = 0;
    s->lastColumnFlag = 0;
    s->caretEnabled = 1;
    CARETSUPPORT(caret_op::destroy, s, 0, 0, 0);
    CARETSUPPORT(caret_op::create, s, 0, 0, 0);
    CARETSUPPORT(caret_op::show, s, 0, 0, 0);
    s->keypadMode = 0;
    ResetCharsets(s);
    s->designateTarget = 0;
    s->scrollBottom = s->marginBottom = s->bufferRows;
    s->marginTop = 1;
    UpdateCursorInMargins(s);
    s->autoWrapMode = s->terminalSettings.autoWrap;
    s->originMode = 0;
    ResetTabStops(s);
    SaveCursorState(s);
    TellPortsTheTerminal(s);
    return 0;
}
