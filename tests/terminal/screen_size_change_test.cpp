// A screen buffer made again with another number of rows: the margins cover the new screen
// and the saved cursor lands on it.

#include "terminal_fixture.h"

#include <gtest/gtest.h>

namespace {

void Recreate(Session* s, int rows) {
    BLKSCRMGR(1, s, 0, 0);
    BLKSCRMGR(2, s, 0, intptr_t(plat::makeLong(uint16_t(s->columns), uint16_t(rows))));
}

TEST(ScreenSizeChange, FewerRowsKeepTheMarginsAndSavedCursorOnTheScreen) {
    SessionPtr s = termtest::Terminal(kTerminalVt100, 30, 80);
    termtest::Feed(s.get(),
                   "\x1b[5;30r\x1b[30;80H\x1b"
                   "7");
    Recreate(s.get(), 24);
    EXPECT_EQ(s->marginTop, 1);
    EXPECT_EQ(s->marginBottom, 24);
    termtest::Feed(s.get(),
                   "\x1b"
                   "8");
    EXPECT_EQ(termtest::Cursor(s.get()), "24 80");
    termtest::Feed(s.get(), "\x1b[24;1Hbottom\n");
    EXPECT_EQ(termtest::RowText(s.get(), 23), "bottom") << "a line feed at row 24 scrolls the screen";
}

TEST(ScreenSizeChange, MoreRowsScrollAtTheNewBottom) {
    SessionPtr s = termtest::Terminal(kTerminalVt100, 24, 80);
    Recreate(s.get(), 30);
    EXPECT_EQ(s->marginBottom, 30);
    termtest::Feed(s.get(), "\x1b[1;1Hfirst\x1b[2;1Hsecond\x1b[30;1Hlast\n");
    EXPECT_EQ(termtest::RowText(s.get(), 1), "second");
    EXPECT_EQ(termtest::RowText(s.get(), 29), "last");
}

} // namespace
