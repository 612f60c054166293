// The operation-code entries of the stores: BLKSCRMGR (screen buffer), BUFMGR (scroll-back),
// SETDBFREQ (ring positions) and EXTRACTLINE (one row of the view).

#include "kit/terminal/line_source.h"
#include "kit/terminal/screen_buffer.h"
#include "kit/terminal/scrollback.h"
#include "kit/terminal/terminal_api.h"
#include "kit/terminal/view.h"
#include "platform/msgbox.h"
#include "platform/types.h"

#include <algorithm>
#include <cstring>

// pointer changes meaning with code: two packed 16-bit numbers for create, the bytes for write,
// the destination cells for copyRow, a number in the low word for deleteLines and insertLines.
// Cases that break reach the shared sync at the end; those that return skip it.
int16_t BLKSCRMGR(int16_t code, Session* s, int16_t count, intptr_t pointer) {
    using namespace screen_op;
    // Without a buffer create alone may go on, since the other operations need its memory;
    // initialise reports the lack as -1, the rest as 0.
    if (code != create && !s->screenBufferMemory) return code == initialise ? -1 : 0;
    switch (code) {
    case release: FreeScreenBuffer(s); return 0;
    case create: return CreateScreenBuffer(s, plat::hiWord(uint32_t(pointer)), plat::loWord(uint32_t(pointer)));
    case initialise: return InitialiseScreenBuffer(s);
    case write: WriteCharacters(s, reinterpret_cast<const uint8_t*>(pointer), count); break;
    case eraseToEndOfLine: EraseToEndOfLine(s); break;
    case moveColumn: MoveColumn(s, count); break;
    case lineFeed: LineFeed(s, count); break;
    case setRow: SetRow(s, count); break;
    case setColumn: SetColumn(s, count); break;
    case scrollIntoScrollback: ScrollIntoScrollback(s, count); break;
    case copyRow: return int16_t(CopyRow(s, count, reinterpret_cast<TerminalCell*>(pointer)));
    case column: return s->cursorColumn;
    case row: return s->cursorRow;
    case eraseToEndOfScreen: EraseToEndOfScreen(s); break;
    case eraseFromStartOfScreen: EraseFromStartOfScreen(s); break;
    case deleteLines: DeleteLines(s, s->cursorRow, count, int16_t(plat::loWord(uint32_t(pointer)))); break;
    case insertLines: InsertLines(s, s->cursorRow, count, int16_t(plat::loWord(uint32_t(pointer)))); break;
    // The answer is the cursor row's used cells after the deletion, or 0 when no record is found
    // for the row.
    case deleteCharacter: {
        DeleteCharacters(s, 1);
        const uint8_t* record = LocateRow(s, s->cursorRow);
        return record ? LineHeader(const_cast<uint8_t*>(record))->used : int16_t(0);
    }
    case eraseToCursorInLine: EraseToCursorInLine(s); break;
    case eraseLine: EraseLine(s); break;
    default: break;
    }
    // The cursor may have moved or lines may have gone to the scroll-back, so the used rows, view
    // base and scroll range are worked out again; a live view stays live.
    SyncViewMetrics(s, ViewSync::Update);
    return 0;
}

int16_t BUFMGR(int16_t code, Session* s, int16_t count, void* pointer) {
    using namespace scrollback_op;
    switch (code) {
    case release: FreeScrollback(s); return 0;
    case create: return CreateScrollback(s);
    case reset: FreeScrollback(s); return CreateScrollback(s);
    case store:
        // count is in bytes, three to a cell: 240 stores 80 cells, and a negative count becomes 0.
        StoreScrollbackLine(s, static_cast<const TerminalCell*>(pointer), std::max(int(count), 0) / 3);
        return 0;
    case read: {
        const int cells = ReadScrollbackLine(s, count, static_cast<TerminalCell*>(pointer));
        // count selects the line here and the answer is in bytes: 80 cells give 240. A negative
        // result answers 0, just as an empty line does.
        return int16_t(cells < 0 ? 0 : cells * 3);
    }
    default: return 0;
    }
}

int16_t SETDBFREQ(int16_t code, Session* s, int16_t kind, int16_t argument) {
    if (!s->scrollbackIndex) return 0;
    // kind is a ring slot here, not one of the position kinds.
    if (code == ring_op::slotsToWrite) return int16_t(SlotsToWrite(s, kind));
    if (code != ring_op::position) return 0;
    switch (kind) {
    case ring_op::fromNewest: PositionFromNewest(s, argument); break;
    case ring_op::fromOldest: PositionFromOldest(s, argument); break;
    case ring_op::moveBy: MoveReadIndex(s, argument); break;
    default: break;
    }
    return 0;
}

int16_t EXTRACTLINE(Session* s, int16_t mode, int16_t windowRow, uint8_t* destination) {
    if (mode != 2) {
        plat::messageBeep(0);
        return -1;
    }
    if (windowRow < 0 || windowRow >= s->visibleRows || !s->screenBufferMemory) return -1;
    TerminalCell cells[kMaxTerminalColumns];
    const JoinedLine line = ReadJoinedLine(s, TopLine(s) + windowRow, cells);
    // Screen rows below the used rows count as missing, though the buffer has room for them.
    if (!line.exists || (line.onScreen && line.screenRow > s->usedRows)) return -1;
    // A scroll-back line from a wider screen is cut to the current columns, the room the
    // caller has.
    const int used = std::min(line.used, int(s->columns));
    // The copy starts at the first column whatever the horizontal scroll, while the answer counts
    // from the scroll position: 80 used cells scrolled by 10 copy 240 bytes and answer 70.
    std::memcpy(destination, cells, size_t(used) * sizeof(TerminalCell));
    return int16_t(std::max(used - s->horzScrollPos, 0));
}
