// The scroll-back ring and its line blocks, driven through the BUFMGR and SETDBFREQ entries.

#include "kit/terminal/scrollback.h"
#include "kit/terminal/terminal_api.h"
#include "platform/msgbox.h"
#include "platform/testing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

namespace {

// Drives the scroll-back ring through its entry functions on a bare session, without a terminal.
// The constructor creates the ring and the destructor releases it; in between, tests store lines
// and read slots. Lines lie in slots from oldestIndex up to, but not including, writeIndex,
// wrapping at ringSlots. Equal indexes mean an empty ring, so one slot stays unused and a ring of
// 10 holds 9 lines. The text itself sits in a linked list of blocks.
struct Ring {
    explicit Ring(int16_t lines) : s(static_cast<Session*>(std::calloc(1, sizeof(Session)))) {
        // The size must be in place before the ring is created. The rest of the session is zero
        // from calloc, and no constructor runs.
        s->terminalSettings.bufferLines = lines;
        BUFMGR(scrollback_op::create, s, 0, nullptr);
    }
    ~Ring() {
        // The ring hangs on the session, so it is released while the session still exists.
        BUFMGR(scrollback_op::release, s, 0, nullptr);
        std::free(s);
    }
    void Store(const std::string& text) {
        std::vector<TerminalCell> cells;
        for (char c : text) cells.push_back({15, 8, uint8_t(c)});
        // The length is passed in bytes, three to a cell: "abc" is stored as 9. An empty text
        // passes a length of 0 and still takes up a slot.
        BUFMGR(scrollback_op::store, s, int16_t(cells.size() * 3), cells.data());
    }
    std::string Read(int slot) {
        TerminalCell cells[kMaxTerminalColumns];
        const int bytes = BUFMGR(scrollback_op::read, s, int16_t(slot), cells);
        std::string out;
        for (int i = 0; i < bytes / 3; ++i) out += char(cells[i].character);
        return out;
    }
    // Oldest to newest, walking the ring from oldestIndex to writeIndex.
    std::vector<std::string> Lines() {
        std::vector<std::string> out;
        // After 13 lines in 10 slots writeIndex is 3 and oldestIndex 4, so the walk goes 4 to 9
        // and then 0, 1, 2.
        for (int slot = s->oldestIndex; slot != s->writeIndex; slot = (slot + 1) % s->ringSlots)
            out.push_back(Read(slot));
        return out;
    }
    int Blocks() const {
        int n = 0;
        for (const LineBlock* b = s->firstBlock; b; b = b->next) ++n;
        return n;
    }
    Session* s;
};

// The stars make the lengths differ from line to line, so that lines fill the blocks unevenly; the
// number shows which line was read back.
std::string LineText(int i) { return "line " + std::to_string(i) + std::string(size_t(i % 200), '*'); }

TEST(Scrollback, FiftyLinesKeepFortyNine) {
    Ring ring(50);
    for (int i = 1; i <= 50; ++i) ring.Store(LineText(i));
    const std::vector<std::string> lines = ring.Lines();
    ASSERT_EQ(ring.s->scrollbackCount, 49);
    ASSERT_EQ(lines.size(), 49u);
    EXPECT_EQ(lines.front(), LineText(2)) << "the 50th line discards the oldest";
    EXPECT_EQ(lines.back(), LineText(50));
}

TEST(Scrollback, WrapAroundReleasesBlocksOldestFirstAtEveryPosition) {
    for (int16_t size : {2, 3, 7, 50, 251}) {
        SCOPED_TRACE(size);
        Ring ring(size);
        std::deque<std::string> model;
        // Six times round the ring and a little more, so the wrap happens with the blocks filled
        // to different degrees.
        for (int i = 0; i < size * 6 + 3; ++i) {
            const std::string text = LineText(i * 7);
            ring.Store(text);
            model.push_back(text);
            // The model drops its oldest line just when the ring has to, at one line fewer than
            // the slots.
            if (int(model.size()) > size - 1) model.pop_front();
            const std::vector<std::string> lines = ring.Lines();
            ASSERT_EQ(std::vector<std::string>(model.begin(), model.end()), lines) << "after line " << i;
            ASSERT_EQ(ring.s->scrollbackCount, int(model.size()));
            // The slot at writeIndex is the next to be overwritten. Lines leave in the order they
            // came, so a block still named there must be the first in the list.
            const LineBlock* next = ring.s->scrollbackIndex[ring.s->writeIndex].block;
            ASSERT_TRUE(next == nullptr || next == ring.s->firstBlock)
                << "the next line released lies in the first block";
            ASSERT_LE(ring.Blocks(), size + 1);
        }
        EXPECT_EQ(ring.s->lastInternalError, 0);
    }
}

TEST(Scrollback, EmptyAndBlankLines) {
    Ring ring(10);
    ring.Store("");
    ring.Store(" ");
    EXPECT_EQ(ring.Lines(), (std::vector<std::string>{"", " "}));
    // The answer is set up first, because the read below puts up a message box and doesn't return
    // until it is answered.
    plat::harness::answerNextMessageBox(plat::id::cancel);
    // The null target is fine here: the slot is refused before a cell is written.
    EXPECT_EQ(BUFMGR(scrollback_op::read, ring.s, 99, nullptr), 0) << "a slot outside the ring reads nothing";
    EXPECT_EQ(ring.s->lastInternalError, internal_error::slotOutsideRing);
    EXPECT_STREQ(plat::harness::lastMessageBoxText(), "Error 6002 Detected\nTerminate?");
}

struct Positioning {
    const char* name;
    int stored; // lines stored into a ring of 10
    int16_t kind;
    int16_t argument;
    int16_t expected; // readIndex afterwards
};

const Positioning kPositionings[] = {
    {"empty ring, from newest", 0, ring_op::fromNewest, -3, 0},
    {"newest for a >= 0", 4, ring_op::fromNewest, 5, 3},
    {"a = -1 is the newest", 4, ring_op::fromNewest, -1, 3},
    {"back to the oldest", 4, ring_op::fromNewest, -4, 0},
    {"further back than stored: the oldest", 4, ring_op::fromNewest, -9, 0},
    {"wrapped: newest", 13, ring_op::fromNewest, 0, 2},
    {"wrapped: back past slot 0", 13, ring_op::fromNewest, -5, 8},
    {"wrapped: back to the oldest", 13, ring_op::fromNewest, -9, 4},
    {"wrapped: beyond the oldest stops there", 13, ring_op::fromNewest, -20, 4},
    {"from oldest, 0", 4, ring_op::fromOldest, 0, 0},
    {"from oldest, inside", 4, ring_op::fromOldest, 2, 2},
    {"from oldest, past the newest: the write slot", 4, ring_op::fromOldest, 4, 4},
    {"wrapped: from oldest across the end", 13, ring_op::fromOldest, 7, 1},
};

TEST(Scrollback, SetDbFreqPositionsAtTheEdges) {
    for (const Positioning& p : kPositionings) {
        SCOPED_TRACE(p.name);
        Ring ring(10);
        for (int i = 0; i < p.stored; ++i) ring.Store(LineText(i));
        SETDBFREQ(ring_op::position, ring.s, p.kind, p.argument);
        EXPECT_EQ(ring.s->readIndex, p.expected);
        EXPECT_EQ(ring.s->lastInternalError, 0);
    }
}

TEST(Scrollback, MovingTheReadIndexStopsAtBothEnds) {
    Ring ring(10);
    for (int i = 0; i < 13; ++i) ring.Store(LineText(i));
    SETDBFREQ(ring_op::position, ring.s, ring_op::fromNewest, -1);
    SETDBFREQ(ring_op::position, ring.s, ring_op::moveBy, 5);
    EXPECT_EQ(ring.s->readIndex, 2) << "never past the newest line";
    // 2 - 3 = -1 wraps to slot 9, which still holds a line, as the oldest is in slot 4.
    SETDBFREQ(ring_op::position, ring.s, ring_op::moveBy, -3);
    EXPECT_EQ(ring.s->readIndex, 9) << "backward across slot 0";
    SETDBFREQ(ring_op::position, ring.s, ring_op::moveBy, -100);
    EXPECT_EQ(ring.s->readIndex, ring.s->oldestIndex) << "never before the oldest";
    // The slots from 8 up to the write slot 3 are 8, 9, 0, 1 and 2, which makes five.
    EXPECT_EQ(SETDBFREQ(ring_op::slotsToWrite, ring.s, 8, 0), 5);
}

} // namespace
