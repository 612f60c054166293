#pragma once
// The scroll-back: a ring of slots naming where each stored line lies, over a chain of
// 4096-byte line blocks holding the lines' cells back to back, released oldest first.
// All ring arithmetic goes through the routines of this file (SETDBFREQ's codes).

#include "kit/terminal/terminal_cell.h"

#include <cstdint>

struct LineBlock {
    char tag[4]; // "BHD"
    int16_t lines; // stored lines that still refer to this block
    int16_t size; // 4096
    int16_t used; // bytes of data in use
    int16_t reserved;
    LineBlock* next; // the next (newer) block
    uint8_t data[4096 - 24];
};
static_assert(sizeof(LineBlock) == 4096);
inline constexpr int kLineBlockData = int(sizeof(LineBlock::data));

struct ScrollbackEntry {
    LineBlock* block; // nullptr for an empty slot
    uint16_t offset;
    int16_t length; // bytes: 3 x cells
};

int16_t CreateScrollback(Session* s);
void FreeScrollback(Session* s);
void StoreScrollbackLine(Session* s, const TerminalCell* cells, int count);
// Copies slot's cells to destination (room for kMaxTerminalColumns cells); returns their
// number, 0 for an empty slot, -1 for a slot outside the ring.
int ReadScrollbackLine(Session* s, int slot, TerminalCell* destination);

// The slot `back` lines before the newest (1 = the newest), or -1 when there is no such line.
int ScrollbackSlotBack(const Session* s, int back);
int SlotsToWrite(const Session* s, int slot);
void PositionFromNewest(Session* s, int a);
void PositionFromOldest(Session* s, int a);
void MoveReadIndex(Session* s, int a);
