// Malformed and hostile input: the terminal keeps working, stays inside its buffers and
// shows what a VT100 would.

#include "terminal_fixture.h"

#include "kit/terminal/scrollback.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// The stores' own consistency: cursor on the screen, used lengths within the row, the
// chain holding every record once.
void ExpectSound(Session* s) {
    // A failed ASSERT leaves only this helper, so the calling test goes on to its next input.
    ASSERT_GE(s->cursorRow, 1);
    ASSERT_LE(s->cursorRow, s->bufferRows);
    ASSERT_GE(s->cursorColumn, 1);
    ASSERT_LE(s->cursorColumn, s->columns);
    ASSERT_GE(s->marginTop, 1);
    ASSERT_LE(s->marginTop, s->marginBottom);
    ASSERT_LE(s->marginBottom, s->bufferRows);
    std::vector<bool> seen(size_t(s->bufferRows), false);
    int index = s->firstLine, rows = 0;
    while (index >= 0) {
        ASSERT_LT(index, s->bufferRows);
        // Besides finding duplicates, this ends the walk if the chain loops back on itself. With
        // no record repeated, a count equal to bufferRows means that every record was reached.
        ASSERT_FALSE(seen[size_t(index)]) << "a record twice in the chain";
        seen[size_t(index)] = true;
        const ScreenLineHeader* header = LineHeader(LineRecord(s, index));
        ASSERT_GE(header->used, 0);
        ASSERT_LE(header->used, s->columns);
        index = header->next;
        ++rows;
    }
    ASSERT_EQ(rows, s->bufferRows);
    ASSERT_LE(s->scrollbackCount, s->ringSlots - 1);
    ASSERT_EQ(s->lastInternalError, 0);
}

TEST(InterpreterBadInput, RandomBytesInEveryType) {
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(12345);
    for (int16_t type : {kTerminalAnsi, kTerminalVt100, kTerminalTty}) {
        SCOPED_TRACE(type);
        SessionPtr s = termtest::Terminal(type, 24, 80, 50);
        const std::string_view likely = "\x1b[;?0123456789#()\r\n\b\t";
        std::string block(4096, '\0');
        // One session takes all 200 blocks, 819,200 bytes for each type, so modes, margins and
        // half-read sequences carry over from one block to the next.
        for (int round = 0; round < 200; ++round) {
            termtest::FillRandom(random, block, likely, 4);
            termtest::Feed(s.get(), block);
            ExpectSound(s.get());
        }
    }
}

TEST(InterpreterBadInput, HugeParametersSaturate) {
    SessionPtr s = termtest::Terminal(kTerminalVt100);
    const std::string digits(10000, '9');
    for (const char* final : {"B", "C", "L", "M", "P", "@", "X", "S", "T", "m", "r", "H", "g", "h", "l"}) {
        SCOPED_TRACE(final);
        // The cursor is put at 5;5 first, so that movements have room in every direction before
        // the huge values push them to an edge.
        termtest::Feed(s.get(), "\x1b[5;5H\x1b[" + digits + ";" + digits + final);
        ExpectSound(s.get());
    }
    const int16_t scrolledOff = s->scrollbackCount;
    // Margins are reset and the cursor sent home, so both moves cross the whole screen. The x is
    // written in column 80 and the cursor stays there, as the wrap waits for another character.
    termtest::Feed(s.get(), "\x1b[r\x1b[1;1H\x1b[" + digits + "B\x1b[" + digits + "Cx");
    EXPECT_EQ(termtest::Cursor(s.get()), "24 80") << "CUD and CUF stop at the edges";
    EXPECT_EQ(s->scrollbackCount, scrolledOff) << "and scroll nothing";
}

TEST(InterpreterBadInput, SequencesCutAtEveryByteEndAndLeaveGroundState) {
    const std::string sequences[] = {"\x1b[12;34H", "\x1b[?3;6;7h", "\x1b[1;31;44m", "\x1b(0",
                                     "\x1b#8",      "\x1b[2J",      "\x1b[3@"};
    for (const std::string& sequence : sequences) {
        for (size_t cut = 1; cut < sequence.size(); ++cut) {
            SCOPED_TRACE(sequence.substr(1) + " cut at " + std::to_string(cut));
            // CAN and SUB abandon the sequence, so the z prints where the cursor stands. ESC
            // starts a new one instead, which moves to row 5 before the z.
            for (const char* ender : {"\x18", "\x1a", "\x1b"}) {
                SessionPtr s = termtest::Terminal(kTerminalVt100);
                termtest::Feed(s.get(), "\x1b[3;3H" + sequence.substr(0, cut));
                termtest::Feed(s.get(), std::string(ender) + (ender[0] == '\x1b' ? "[5;5Hz" : "z"));
                ExpectSound(s.get());
                EXPECT_EQ(s->inEscape, 0);
                EXPECT_NE(termtest::RowText(s.get(), ender[0] == '\x1b' ? 5 : s->cursorRow).find('z'),
                          std::string::npos);
            }
        }
    }
}

TEST(InterpreterBadInput, OverlongSequenceStillEndsAtItsFinalByte) {
    SessionPtr s = termtest::Terminal(kTerminalAnsi);
    // The m must be consumed as the final byte even though the 43 digits overflow the sequence;
    // otherwise the row would read "mafter".
    termtest::Feed(s.get(), "\x1b[" + std::string(43, '1') + "mafter");
    EXPECT_EQ(termtest::RowText(s.get(), 1), "after");
    EXPECT_EQ(s->escapeOverflowShown, 1);
}

TEST(InterpreterBadInput, ColumnSwitchInTheMiddleOfAScrollAndBack) {
    SessionPtr s = termtest::Terminal(kTerminalVt100);
    for (int i = 0; i < 40; ++i) {
        // The line feed comes at row 20, the bottom margin, so the region scrolls just before the
        // switch. The last pass has i = 39, which is odd and sends "h", leaving 132 columns.
        termtest::Feed(s.get(), "\x1b[5;20r\x1b[20;1Hline " + std::to_string(i) + "\n\x1b[?3" + (i % 2 ? "h" : "l"));
        ExpectSound(s.get());
    }
    EXPECT_EQ(s->columns, 132);
    EXPECT_EQ(s->marginTop, 1) << "the column switch resets the margins";
}

TEST(InterpreterBadInput, OneRowScreen) {
    SessionPtr s = termtest::Terminal(kTerminalVt100, 1, 80);
    // The margins 5;1 are the wrong way round and row 10 does not exist. After the fill with E,
    // the cursor lands on row 1, column 10, so the z replaces the tenth of 80 letters: 9 before
    // it, 70 after.
    termtest::Feed(s.get(), "first\r\nsecond\x1b[5;1r\x1bM\x1b[L\x1b[M\x1b[2J\x1b#8\x1b[10;10Hz");
    ExpectSound(s.get());
    EXPECT_EQ(termtest::RowText(s.get(), 1), "EEEEEEEEEz" + std::string(70, 'E'));
}

} // namespace
