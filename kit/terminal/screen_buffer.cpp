/*
 * Holds the terminal screen as equal-sized line records in one block, chained in display order, so
 * that scrolling and inserting or deleting lines relink records instead of copying cells. Screen
 * rows and columns count from 1, record indexes from 0. WriteCharacters stores text at the cursor
 * and wraps through Index, which scrolls the region at its bottom margin; when the region is the
 * whole screen, the lines leaving at the top go to the scrollback. Changed rows are flagged in
 * rowDirty. CreateScreenBuffer has to succeed before rows can be edited.
 */
#include "kit/terminal/screen_buffer.h"

#include "kit/terminal/rendition.h"
#include "kit/terminal/scrollback.h"
#include "kit/terminal/tab_stops.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int16_t kTerminalVt100 = 1;

bool IsVt100(const Session* s) { return s->terminalSettings.terminalType == kTerminalVt100; }

// The record index of a row, -1 outside the chain.
int RowIndex(Session* s, int row) {
    if (row < 1 || row > s->bufferRows) return -1;
    int index = s->firstLine;
    // Each lookup walks the chain from the top, so a record pointer is worth keeping within a
    // loop, but only until the chain is relinked.
    for (int r = 1; r < row && index >= 0; ++r) index = LineHeader(LineRecord(s, index))->next;
    return index;
}

// The row must exist. The record keeps its old next until LinkAsRow sets it, and meanwhile the
// chain is one row shorter than bufferRows.
int UnlinkRow(Session* s, int row) {
    const int index = RowIndex(s, row);
    const int next = LineHeader(LineRecord(s, index))->next;
    if (row == 1)
        s->firstLine = int16_t(next);
    else
        LineHeader(LineRecord(s, RowIndex(s, row - 1)))->next = int16_t(next);
    return index;
}

// Puts the record so that it becomes row `row` of the chain.
void LinkAsRow(Session* s, int index, int row) {
    ScreenLineHeader* header = LineHeader(LineRecord(s, index));
    if (row == 1) {
        header->next = s->firstLine;
        s->firstLine = int16_t(index);
        return;
    }
    // Rows are counted in the shortened chain. With 24 rows and row 1 unlinked, linking as row 24
    // looks up row 23, the former last row, and the record inherits its -1 as end of chain.
    ScreenLineHeader* above = LineHeader(LineRecord(s, RowIndex(s, row - 1)));
    header->next = above->next;
    above->next = int16_t(index);
}

// Cells from..to of a record get a space in the current colours. A coloured background
// belongs to the line's content, so it stays when the line is repainted or scrolled off.
void BlankCells(Session* s, uint8_t* record, int from, int to) {
    from = std::max(from, 1);
    to = std::min(to, int(s->columns));
    if (from > to) return;
    // The mask removes the underline bit, so blanks are not underlined, and EraseBackIndex keeps
    // reverse video out of them.
    const TerminalCell blank{uint8_t(s->foreIndex & kCellColorMask), EraseBackIndex(s), ' '};
    std::fill(LineCells(record) + (from - 1), LineCells(record) + to, blank);
    if (s->terminalSettings.ansiColors && blank.back != kDefaultBackIndex)
        LineHeader(record)->used = int16_t(std::max(int(LineHeader(record)->used), to));
}

// Blanking from column c makes the line end at c.
void BlankLineFrom(Session* s, uint8_t* record, int column) {
    column = std::clamp(column, 1, int(s->columns));
    // Set before the blanking, because a coloured background raises used again to the full width.
    // The cell at the column itself still counts as used.
    LineHeader(record)->used = int16_t(column);
    BlankCells(s, record, column, s->columns);
}

// Also drops double width, so a recycled record starts as an ordinary line. used is cleared first,
// since a coloured background may raise it again.
void VacateLine(Session* s, uint8_t* record) {
    LineHeader(record)->used = 0;
    LineHeader(record)->doubleWidth = 0;
    BlankCells(s, record, 1, s->columns);
}

// To be called after each change of cursorRow. cursorRowHigh is the lowest screen row reached and
// does not fall when the cursor moves up.
void CursorRowMoved(Session* s) {
    UpdateCursorInMargins(s);
    s->cursorRowHigh = std::max(s->cursorRowHigh, s->cursorRow);
}

// The margin depends on the row: on 80 columns, moving from column 60 onto a double-width line
// puts the cursor at 40.
void ClampCursorColumn(Session* s) {
    s->cursorColumn = int16_t(std::clamp(int(s->cursorColumn), 1, RightMargin(s, s->cursorRow)));
}

void PutCell(Session* s, uint8_t* record, int column, uint8_t character) {
    LineCells(record)[column - 1] = TerminalCell{s->foreIndex, s->backIndex, character};
    ScreenLineHeader* header = LineHeader(record);
    header->used = int16_t(std::max(int(header->used), column));
}

int RecordRightMargin(const Session* s, uint8_t* record) {
    return LineHeader(record)->doubleWidth ? std::max(1, s->columns / 2) : s->columns;
}

// The wrap of a write past the right margin: column 1 of the next row, scrolling at the
// bottom margin. Answers the new row's record and its right margin.
uint8_t* WrapToNextRow(Session* s, int& right) {
    // Index may scroll and relink the chain, so the record and its margin are looked up again
    // below. On the last row beneath the region Index does not move, and the text continues over
    // the same row from column 1.
    Index(s);
    s->cursorColumn = 1;
    uint8_t* record = LocateRow(s, s->cursorRow);
    right = RecordRightMargin(s, record);
    MarkRowDirty(s, s->cursorRow);
    return record;
}

// Cells pushed past right are lost. With right 80, column 10 and n 3, the 68 cells of 10..77 move
// to 13..80 and 10..12 become blank. If n takes in the rest of the line, there is nothing to move
// and only the blanking remains.
void ShiftCellsRight(Session* s, uint8_t* record, int column, int n, int right) {
    TerminalCell* cells = LineCells(record);
    if (column + n <= right)
        std::memmove(cells + (column - 1 + n), cells + (column - 1),
                     size_t(right - column + 1 - n) * sizeof(TerminalCell));
    ScreenLineHeader* header = LineHeader(record);
    if (header->used >= column) header->used = int16_t(std::min(header->used + n, right));
    BlankCells(s, record, column, std::min(column + n - 1, right));
}

// Rows top..bottom: n times, the line at row from is blanked and moved to row to, the
// rows between closing up (delete: from top to bottom; insert: from bottom to top).
void MoveBlankLines(Session* s, int top, int n, int bottom, int from, int to) {
    if (top < 1 || bottom > s->bufferRows || top > bottom) return;
    // Zero or less counts as one line, and a large n as the whole region: rows 5..10 allow at most
    // 6.
    n = std::clamp(n, 1, bottom - top + 1);
    for (int i = 0; i < n; ++i) {
        const int index = UnlinkRow(s, from);
        VacateLine(s, LineRecord(s, index));
        LinkAsRow(s, index, to);
    }
    // Every row of the region has a new line in it, whatever n was, so all are drawn again.
    for (int row = top; row <= bottom; ++row) MarkRowDirty(s, row);
}

} // namespace

// Answers -1 if a buffer exists already, so changing the size needs FreeScreenBuffer first.
int16_t CreateScreenBuffer(Session* s, int rows, int columns) {
    if (s->screenBufferMemory) return -1;
    rows = std::clamp(rows, 1, kMaxScreenRows);
    columns = std::clamp(columns, 1, kMaxTerminalColumns);
    const int recordSize = int(sizeof(ScreenLineHeader)) + 3 * columns;
    // Cells take 3 bytes each, so an odd column count gives an odd size, such as 243 bytes of
    // cells for 81 columns. Rounding up to even keeps the 16-bit header fields of the following
    // record aligned.
    s->lineRecordSize = int16_t(recordSize + (recordSize & 1));
    s->screenBufferMemory = static_cast<uint8_t*>(std::calloc(size_t(rows), size_t(s->lineRecordSize)));
    if (!s->screenBufferMemory) return -1;
    s->bufferRows = int16_t(rows);
    s->columns = int16_t(columns);
    s->scrollBottom = int16_t(rows);
    s->marginTop = 1;
    s->marginBottom = int16_t(rows);
    ResetTabStops(s);
    // Blanks the records in the session's current colours, so the rendition should be set up by
    // now.
    return InitialiseScreenBuffer(s);
}

// The null pointer lets CreateScreenBuffer run again. The row count and chain start keep their
// values, so rows must not be looked up in between.
void FreeScreenBuffer(Session* s) {
    std::free(s->screenBufferMemory);
    s->screenBufferMemory = nullptr;
}

// Rechains the records in memory order and drops their text without storing it in the scrollback.
// The margins stay as they are.
int16_t InitialiseScreenBuffer(Session* s) {
    if (!s->screenBufferMemory) return -1;
    for (int i = 0; i < s->bufferRows; ++i) {
        uint8_t* record = LineRecord(s, i);
        LineHeader(record)->next = int16_t(i + 1 < s->bufferRows ? i + 1 : -1);
        VacateLine(s, record);
    }
    s->firstLine = 0;
    s->cursorRow = 1;
    s->cursorColumn = 1;
    s->lastColumnFlag = 0;
    s->cursorRowHigh = 1;
    s->usedRows = 1;
    s->scrolledSinceClear = 0;
    UpdateCursorInMargins(s);
    MarkAllRowsDirty(s);
    return 0;
}

uint8_t* LocateRow(Session* s, int row) {
    const int index = RowIndex(s, row);
    return index < 0 ? nullptr : LineRecord(s, index);
}

int RightMargin(Session* s, int row) {
    uint8_t* record = LocateRow(s, row);
    return record ? RecordRightMargin(s, record) : s->columns;
}

bool RegionIsWholeScreen(const Session* s) { return s->marginTop <= 1 && s->marginBottom >= s->bufferRows; }

// The terminal types differ once the last column is filled. After 80 characters on an 80-column
// row, a VT100 keeps the cursor at 80 and sets lastColumnFlag, so the wrap waits for the next
// character; other types wrap at once, which may scroll. Without autoWrapMode further characters
// overwrite the last column.
void WriteCharacters(Session* s, const uint8_t* text, int count) {
    uint8_t* record = LocateRow(s, s->cursorRow);
    if (!record || count <= 0) return;
    const bool vt100 = IsVt100(s);
    int right = RecordRightMargin(s, record);
    MarkRowDirty(s, s->cursorRow);
    for (int i = 0; i < count; ++i) {
        if (s->lastColumnFlag && s->autoWrapMode) {
            s->lastColumnFlag = 0;
            record = WrapToNextRow(s, right);
        }
        const int column = std::min(int(s->cursorColumn), right);
        // Makes room first, so the character at the cursor moves right instead of being
        // overwritten.
        if (s->insertMode) ShiftCellsRight(s, record, column, 1, right);
        PutCell(s, record, column, text[i]);
        if (column < right) {
            s->cursorColumn = int16_t(column + 1);
        } else if (vt100) {
            s->cursorColumn = int16_t(right);
            s->lastColumnFlag = 1;
        } else if (s->autoWrapMode) {
            record = WrapToNextRow(s, right);
        } else {
            s->cursorColumn = int16_t(right);
        }
    }
}

void MoveColumn(Session* s, int delta) { SetColumn(s, s->cursorColumn + delta); }

// The row is set before the column is clamped, because the right margin is that of the new row.
void SetRow(Session* s, int row) {
    s->cursorRow = int16_t(std::clamp(row, 1, int(s->bufferRows)));
    CursorRowMoved(s);
    ClampCursorColumn(s);
}

void SetColumn(Session* s, int column) {
    s->cursorColumn = int16_t(std::clamp(column, 1, RightMargin(s, s->cursorRow)));
}

// Only the bottom margin scrolls. Below the region the cursor moves down to the last row and then
// stays there.
void Index(Session* s) {
    if (s->cursorRow == s->marginBottom)
        ScrollRegionUp(s, 1);
    else if (s->cursorRow < s->bufferRows)
        ++s->cursorRow;
    CursorRowMoved(s);
    ClampCursorColumn(s);
}

// Mirrors Index at the top margin; lines pushed out at the bottom are lost, as only upward
// scrolling feeds the scrollback.
void ReverseIndex(Session* s) {
    if (s->cursorRow == s->marginTop)
        ScrollRegionDown(s, 1);
    else if (s->cursorRow > 1)
        --s->cursorRow;
    CursorRowMoved(s);
    ClampCursorColumn(s);
}

void LineFeed(Session* s, int rows) {
    for (int i = 0; i < rows; ++i) Index(s);
}

// Lines leaving a partial region are discarded. An n of 0 does nothing on the whole screen but
// still scrolls a partial region by one, as DeleteLines takes at least one line.
void ScrollRegionUp(Session* s, int n) {
    if (RegionIsWholeScreen(s))
        ScrollIntoScrollback(s, n);
    else
        DeleteLines(s, s->marginTop, n, s->marginBottom);
}

void ScrollRegionDown(Session* s, int n) { InsertLines(s, s->marginTop, n, s->marginBottom); }

void ScrollIntoScrollback(Session* s, int n) {
    n = std::clamp(n, 0, int(s->bufferRows));
    for (int i = 0; i < n; ++i) {
        // Remembers the first line that left the screen before being drawn, counted from 1: with 5
        // lines already gone it is 6. Zero means there is none, so a value already set is kept.
        if (s->rowDirty[1] && s->dirtyScrolledFrom == 0) s->dirtyScrolledFrom = s->linesScrolledOff + 1;
        const int index = UnlinkRow(s, 1);
        uint8_t* record = LineRecord(s, index);
        // Has to come before VacateLine, which clears the record for reuse as the bottom row. Only
        // the used cells are stored.
        StoreScrollbackLine(s, LineCells(record), std::min(int(LineHeader(record)->used), int(s->columns)));
        VacateLine(s, record);
        LinkAsRow(s, index, s->bufferRows);
        // The flags move up with their rows, so a row already drawn stays unmarked and only the
        // new bottom row is added. With 24 rows, 23 flags move.
        std::memmove(s->rowDirty + 1, s->rowDirty + 2, size_t(s->bufferRows - 1));
        s->rowDirty[s->bufferRows] = 1;
        ++s->linesScrolledOff;
        // Stops at INT16_MAX instead of overflowing.
        if (s->scrolledSinceClear < INT16_MAX) ++s->scrolledSinceClear;
    }
}

void EraseToEndOfLine(Session* s) {
    if (uint8_t* record = LocateRow(s, s->cursorRow)) BlankLineFrom(s, record, s->cursorColumn);
    MarkRowDirty(s, s->cursorRow);
}

// Includes the cursor's cell. The end of the line stays where it was, as text may follow the
// cursor.
void EraseToCursorInLine(Session* s) {
    if (uint8_t* record = LocateRow(s, s->cursorRow)) BlankCells(s, record, 1, s->cursorColumn);
    MarkRowDirty(s, s->cursorRow);
}

// Keeps the line's double width, unlike the vacated rows in the two screen erasures below.
void EraseLine(Session* s) {
    if (uint8_t* record = LocateRow(s, s->cursorRow)) BlankLineFrom(s, record, 1);
    MarkRowDirty(s, s->cursorRow);
}

void EraseToEndOfScreen(Session* s) {
    EraseToEndOfLine(s);
    for (int row = s->cursorRow + 1; row <= s->bufferRows; ++row) {
        VacateLine(s, LocateRow(s, row));
        MarkRowDirty(s, row);
    }
}

void EraseFromStartOfScreen(Session* s) {
    for (int row = 1; row < s->cursorRow; ++row) {
        VacateLine(s, LocateRow(s, row));
        MarkRowDirty(s, row);
    }
    EraseToCursorInLine(s);
}

// Nothing is shifted, and BlankCells stops at the last column: 5 characters from column 78 of 80
// blank 78..80.
void EraseCharacters(Session* s, int n) {
    if (uint8_t* record = LocateRow(s, s->cursorRow))
        BlankCells(s, record, s->cursorColumn, s->cursorColumn + std::max(n, 1) - 1);
    MarkRowDirty(s, s->cursorRow);
}

void FillScreen(Session* s, uint8_t character) {
    for (int row = 1; row <= s->bufferRows; ++row) {
        uint8_t* record = LocateRow(s, row);
        LineHeader(record)->doubleWidth = 0;
        for (int column = 1; column <= s->columns; ++column) PutCell(s, record, column, character);
        MarkRowDirty(s, row);
    }
    // Every row now has content, though the cursor itself has not moved.
    s->cursorRowHigh = s->bufferRows;
}

// For rows 5..10 and n = 2, deleting moves 7..10 to 5..8 and leaves 9 and 10 blank; inserting
// moves 5..8 to 7..10 and leaves 5 and 6 blank.
void DeleteLines(Session* s, int top, int n, int bottom) { MoveBlankLines(s, top, n, bottom, top, bottom); }

void InsertLines(Session* s, int top, int n, int bottom) { MoveBlankLines(s, top, n, bottom, bottom, top); }

void DeleteCharacters(Session* s, int n) {
    uint8_t* record = LocateRow(s, s->cursorRow);
    if (!record) return;
    const int right = RightMargin(s, s->cursorRow);
    const int column = std::min(int(s->cursorColumn), right);
    n = std::clamp(n, 1, right - column + 1);
    TerminalCell* cells = LineCells(record);
    // With right 80, column 10 and n 3, the 68 cells of 13..80 move to 10..77 and 78..80 are
    // blanked.
    std::memmove(cells + (column - 1), cells + (column - 1 + n), size_t(right - column + 1 - n) * sizeof(TerminalCell));
    ScreenLineHeader* header = LineHeader(record);
    // The end moves left with the text, but not beyond the cell before the cursor: at column 10
    // with n 3, used 50 becomes 47 and used 11 becomes 9.
    if (header->used >= column) header->used = int16_t(std::max(column - 1, header->used - n));
    BlankCells(s, record, right - n + 1, right);
    MarkRowDirty(s, s->cursorRow);
}

void InsertCharacters(Session* s, int n) {
    uint8_t* record = LocateRow(s, s->cursorRow);
    if (!record) return;
    const int right = RightMargin(s, s->cursorRow);
    const int column = std::min(int(s->cursorColumn), right);
    ShiftCellsRight(s, record, column, std::clamp(n, 1, right - column + 1), right);
    MarkRowDirty(s, s->cursorRow);
}

// Cells beyond the halved margin stay in the record; only the margin changes, and with it perhaps
// the cursor column.
void SetLineDoubleWidth(Session* s, bool doubleWidth) {
    uint8_t* record = LocateRow(s, s->cursorRow);
    if (!record) return;
    LineHeader(record)->doubleWidth = doubleWidth ? 1 : 0;
    ClampCursorColumn(s);
    MarkRowDirty(s, s->cursorRow);
}

// Cells of destination beyond the returned number are left untouched, so the caller has to fill
// them if it needs a full row.
int CopyRow(Session* s, int row, TerminalCell* destination) {
    uint8_t* record = LocateRow(s, row);
    if (!record) return -1;
    const int used = std::clamp(int(LineHeader(record)->used), 0, int(s->columns));
    std::memcpy(destination, LineCells(record), size_t(used) * sizeof(TerminalCell));
    return used;
}

void MarkRowDirty(Session* s, int row) {
    // Rows outside the flag range are ignored, so callers need not check them.
    if (row >= 1 && row <= kMaxScreenRows) s->rowDirty[row] = 1;
}

void MarkAllRowsDirty(Session* s) { std::fill(std::begin(s->rowDirty), std::end(s->rowDirty), uint8_t(1)); }

// Has to be repeated whenever the cursor row or a margin changes, as cursorInMargins is a stored
// result.
void UpdateCursorInMargins(Session* s) {
    s->cursorInMargins = s->cursorRow >= s->marginTop && s->cursorRow <= s->marginBottom ? 1 : 0;
}
