/*
 * Copies terminal lines one at a time into a local cell buffer and hands each to a visitor as a
 * span. The buffer is reused for the next line, so a visitor must copy what it wants to keep. A
 * false answer ends the whole walk, so stopping in the scroll-back also leaves out the screen.
 */
#include "app/buffer_lines.h"

#include "kit/terminal/terminal_api.h"

#include <string>

namespace {

constexpr int kCharacterInCell = 2;

// count cells from cell first on.
std::span<const uint8_t> Cells(const uint8_t* cells, int first, int count) {
    return {cells + size_t(kCellBytes) * size_t(first), size_t(kCellBytes) * size_t(count > 0 ? count : 0)};
}

} // namespace

std::string CellCharacters(std::span<const uint8_t> cells) {
    std::string text(cells.size() / kCellBytes, ' ');
    for (size_t i = 0; i < text.size(); ++i) text[i] = char(cells[kCellBytes * i + kCharacterInCell]);
    return text;
}

void ForEachViewRow(Session* s, const LineVisitor& visit) {
    uint8_t cells[kMaxTerminalColumns * kCellBytes];
    for (int16_t row = 0; row < s->visibleRows; ++row) {
        const int16_t shown = EXTRACTLINE(s, 2, row, cells);
        if (shown < 0 || !visit(Cells(cells, s->horzScrollPos, shown))) return;
    }
}

void ForEachBufferLine(Session* s, const LineVisitor& visit) {
    uint8_t cells[kMaxTerminalColumns * kCellBytes];
    if (s->scrollbackIndex) {
        // The positioning call reports the oldest slot through readIndex, so the old value is kept
        // and put back; otherwise the walk would leave it moved.
        const int16_t readIndex = s->readIndex;
        SETDBFREQ(ring_op::position, s, ring_op::fromOldest, 0);
        int16_t slot = s->readIndex;
        s->readIndex = readIndex;
        // Wraps at the ring's end: with 100 slots, 99 is followed by 0. The slot at writeIndex is
        // not visited.
        for (; slot != s->writeIndex; slot = int16_t(slot + 1 >= s->ringSlots ? 0 : slot + 1)) {
            const int16_t bytes = BUFMGR(scrollback_op::read, s, slot, cells);
            if (!visit(Cells(cells, 0, bytes / kCellBytes))) return;
        }
    }
    for (int16_t row = 1; row <= s->usedRows; ++row) {
        const int16_t used = BLKSCRMGR(screen_op::copyRow, s, row, intptr_t(cells));
        if (used < 0 || !visit(Cells(cells, 0, used))) return;
    }
}
