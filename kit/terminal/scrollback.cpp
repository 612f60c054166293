/*
 * Keeps lines that have left the screen and finds them again by slot. StoreScrollbackLine packs
 * the cells into the newest block, records their place at writeIndex and steps on; a slot used
 * before first gives up its old line. Readers get slots from ScrollbackSlotBack, or move readIndex
 * with the Position and Move functions. CreateScrollback has to run before a line can be kept, and
 * FreeScrollback returns the session to the state in which it can run again.
 */
#include "kit/terminal/scrollback.h"

#include "kit/services/services_api.h"
#include "kit/terminal/internal_error.h"
#include "kit/terminal/view.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

int NextSlot(const Session* s, int slot) { return slot + 1 >= s->ringSlots ? 0 : slot + 1; }

// oldestIndex also returns to 0 once per turn of a full ring, but writeIndex is then ringSlots - 1
// and no stored line lies across the ring's end, so PositionFromNewest needs no wrap in that case.
bool Wrapped(const Session* s) { return s->oldestIndex != 0; }

// Lines are released in the order they were stored, so the line must lie in firstBlock; a slot
// naming another block is reported and merely emptied. A block of 3 lines outlives two releases
// and is freed by the third. When the chain empties, lastBlock must go too, or BlockWithRoom would
// hand out freed memory.
void ReleaseOldestLine(Session* s, ScrollbackEntry& slot) {
    LineBlock* block = s->firstBlock;
    if (!block) {
        ReportInternalError(s, internal_error::noLineBlock);
    } else if (slot.block != block) {
        ReportInternalError(s, internal_error::lineOutsideOldestBlock);
    } else if (--block->lines <= 0) {
        s->firstBlock = block->next;
        if (!s->firstBlock) s->lastBlock = nullptr;
        std::free(block);
    }
    slot = ScrollbackEntry{};
}

LineBlock* BlockWithRoom(Session* s, int length) {
    if (s->lastBlock && kLineBlockData - s->lastBlock->used >= length) return s->lastBlock;
    // The zeroed memory matters: lines, used and next all have to start at zero.
    auto* block = static_cast<LineBlock*>(std::calloc(1, sizeof(LineBlock)));
    if (!block) return nullptr;
    std::memcpy(block->tag, "BHD", 4);
    block->size = int16_t(sizeof(LineBlock));
    if (s->lastBlock)
        s->lastBlock->next = block;
    else
        s->firstBlock = block;
    s->lastBlock = block;
    return block;
}

void CheckReadIndex(Session* s) {
    if (s->readIndex < 0 || s->readIndex >= s->ringSlots) {
        ReportInternalError(s, internal_error::readIndexOutsideRing);
        s->readIndex = 0;
    }
}

} // namespace

int16_t CreateScrollback(Session* s) {
    if (s->scrollbackIndex) {
        ReportInternalError(s, internal_error::scrollbackMadeTwice);
        return -1;
    }
    s->paintScratchSize = 1024;
    // One slot always lies outside the counted lines, so 2 is the smallest ring that can hold a
    // line, and a setting of 500 keeps 499.
    s->ringSlots = int16_t(std::clamp(int(s->terminalSettings.bufferLines), 2, 2000));
    s->scrollbackIndex = static_cast<ScrollbackEntry*>(std::calloc(size_t(s->ringSlots), sizeof(ScrollbackEntry)));
    if (!s->scrollbackIndex) return -1;
    s->oldestIndex = s->writeIndex = s->readIndex = s->scrollbackCount = 0;
    s->vertScrollMax = 0;
    UpdateVerticalScrollRange(s);
    return 0;
}

void FreeScrollback(Session* s) {
    while (LineBlock* block = s->firstBlock) {
        s->firstBlock = block->next;
        std::free(block);
    }
    s->lastBlock = nullptr;
    std::free(s->scrollbackIndex);
    s->scrollbackIndex = nullptr;
    s->oldestIndex = s->writeIndex = s->readIndex = s->scrollbackCount = 0;
}

void StoreScrollbackLine(Session* s, const TerminalCell* cells, int count) {
    // The line leaves the screen: the log has it whether or not the scroll-back keeps it.
    if (s->preferences.logScreenLines) LOG_LOGNXLATE(s, cells, int16_t(count));
    if (!s->scrollbackIndex) return;
    ScrollbackEntry& slot = s->scrollbackIndex[s->writeIndex];
    // In a full ring this slot holds a line that already dropped out of scrollbackCount on the
    // previous store, so releasing it takes nothing from the visible scroll-back, even if the new
    // line is then not stored.
    if (slot.block) ReleaseOldestLine(s, slot);
    const int length = std::max(count, 0) * int(sizeof(TerminalCell));
    if (length > kLineBlockData) {
        ReportInternalError(s, internal_error::lineLongerThanBlock);
        return;
    }
    LineBlock* block = BlockWithRoom(s, length);
    if (!block) return;
    if (length > 0) std::memcpy(block->data + block->used, cells, size_t(length));
    // The entry takes used before it grows, as that is where the line begins. With 3-byte cells,
    // 80 columns take 240 bytes: 16 such lines fill 3840 of the 4072 data bytes, and the 17th
    // starts a new block.
    slot = ScrollbackEntry{block, uint16_t(block->used), int16_t(length)};
    block->used = int16_t(block->used + length);
    ++block->lines;
    s->writeIndex = int16_t(NextSlot(s, s->writeIndex));
    if (s->scrollbackCount < s->ringSlots - 1) ++s->scrollbackCount;
    // Moving oldestIndex on keeps equal indices for the empty ring alone. With 4 slots, the fourth
    // store brings writeIndex round to 0, oldestIndex becomes 1 and the count stays at 3.
    if (s->writeIndex == s->oldestIndex) s->oldestIndex = int16_t(NextSlot(s, s->oldestIndex));
    UpdateVerticalScrollRange(s);
}

int ReadScrollbackLine(Session* s, int slot, TerminalCell* destination) {
    if (!s->scrollbackIndex || slot < 0 || slot >= s->ringSlots) {
        ReportInternalError(s, internal_error::slotOutsideRing);
        return -1;
    }
    const ScrollbackEntry& entry = s->scrollbackIndex[slot];
    if (!entry.block) return 0;
    const int cells = std::min(entry.length / int(sizeof(TerminalCell)), kMaxTerminalColumns);
    std::memcpy(destination, entry.block->data + entry.offset, size_t(cells) * sizeof(TerminalCell));
    return cells;
}

// With 10 slots and writeIndex 2, back 1 gives slot 1, and back 3 gives -1, which wraps to slot 9.
int ScrollbackSlotBack(const Session* s, int back) {
    if (!s->scrollbackIndex || back < 1 || back > s->scrollbackCount) return -1;
    const int slot = s->writeIndex - back;
    return slot < 0 ? slot + s->ringSlots : slot;
}

// The forward distance round the ring from slot to writeIndex: slot 9 of 10 with writeIndex 2
// gives -7, wrapped to 3.
int SlotsToWrite(const Session* s, int slot) {
    const int d = s->writeIndex - slot;
    return d < 0 ? d + s->ringSlots : d;
}

// Negative a counts back from writeIndex, so -1 is the newest line and anything beyond the stored
// count stops at the oldest; zero or more also means the newest.
void PositionFromNewest(Session* s, int a) {
    const int n = s->ringSlots;
    if (s->scrollbackCount == 0) {
        s->readIndex = 0;
    } else if (a >= 0) {
        s->readIndex = int16_t(s->writeIndex == 0 ? n - 1 : s->writeIndex - 1);
    } else if (s->writeIndex >= -a || Wrapped(s)) {
        const int r = s->writeIndex + std::max(a, -int(s->scrollbackCount));
        s->readIndex = int16_t(r < 0 ? r + n : r);
    } else {
        s->readIndex = 0;
    }
    CheckReadIndex(s);
}

// Zero or less selects the oldest line. An a at or beyond the count leaves readIndex on
// writeIndex, one past the newest line.
void PositionFromOldest(Session* s, int a) {
    s->readIndex = s->oldestIndex;
    if (a > 0 && a < s->scrollbackCount) {
        const int r = s->oldestIndex + a;
        s->readIndex = int16_t(r >= s->ringSlots ? r - s->ringSlots : r);
    } else if (a > 0) {
        s->readIndex = s->writeIndex;
    }
    CheckReadIndex(s);
}

void MoveReadIndex(Session* s, int a) {
    if (s->scrollbackCount == 0) {
        s->readIndex = s->oldestIndex;
        CheckReadIndex(s);
        return;
    }
    // Offsets from the oldest line: 0 .. scrollbackCount - 1 (the newest).
    int fromOldest = s->readIndex - s->oldestIndex;
    // The wrap makes the clamp work across the ring's end: with 10 slots, oldestIndex 4 and
    // readIndex 2, the offset is -2 + 10 = 8, the newest of 9 lines, so moving forward stays
    // there.
    if (fromOldest < 0) fromOldest += s->ringSlots;
    fromOldest = std::clamp(fromOldest + a, 0, s->scrollbackCount - 1);
    const int r = s->oldestIndex + fromOldest;
    s->readIndex = int16_t(r >= s->ringSlots ? r - s->ringSlots : r);
    CheckReadIndex(s);
}
