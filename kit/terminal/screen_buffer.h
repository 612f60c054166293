#pragma once
// The screen buffer: the rows the remote side addresses, as a chain of line records, and the
// operations of the BLKSCRMGR entry. Every routine that changes a row marks it for drawing.

#include "kit/terminal/terminal_cell.h"

#include <cstdint>

int16_t CreateScreenBuffer(Session* s, int rows, int columns);
void FreeScreenBuffer(Session* s);
int16_t InitialiseScreenBuffer(Session* s);

// The record of screen row 1..bufferRows, or nullptr outside the screen.
uint8_t* LocateRow(Session* s, int row);
// The last usable column of a row: half the columns on a double-width line.
int RightMargin(Session* s, int row);
bool RegionIsWholeScreen(const Session* s);

// Printable characters at the cursor with the current colours, wrapping by terminal type.
void WriteCharacters(Session* s, const uint8_t* text, int count);
// Cursor moves, clamped to the screen (and to the margins where the caller asks).
void MoveColumn(Session* s, int delta);
void SetRow(Session* s, int row);
void SetColumn(Session* s, int column);
// Index: down one row, scrolling the region at its bottom margin.
void Index(Session* s);
void ReverseIndex(Session* s);
void LineFeed(Session* s, int rows);
// The region marginTop..marginBottom scrolls up (or down) by n rows.
void ScrollRegionUp(Session* s, int n);
void ScrollRegionDown(Session* s, int n);
void ScrollIntoScrollback(Session* s, int n);

// Erasing with the current background.
void EraseToEndOfLine(Session* s);
void EraseToCursorInLine(Session* s);
void EraseLine(Session* s);
void EraseToEndOfScreen(Session* s);
void EraseFromStartOfScreen(Session* s);
void EraseCharacters(Session* s, int n);
void FillScreen(Session* s, uint8_t character);

// Line and character insertion and deletion at the cursor, inside rows top..bottom.
void DeleteLines(Session* s, int top, int n, int bottom);
void InsertLines(Session* s, int top, int n, int bottom);
void DeleteCharacters(Session* s, int n);
void InsertCharacters(Session* s, int n);
void SetLineDoubleWidth(Session* s, bool doubleWidth);

// Copies the row's used cells to destination (room for kMaxTerminalColumns cells) and
// returns their number; -1 outside the screen.
int CopyRow(Session* s, int row, TerminalCell* destination);

void MarkRowDirty(Session* s, int row);
void MarkAllRowsDirty(Session* s);
void UpdateCursorInMargins(Session* s);
