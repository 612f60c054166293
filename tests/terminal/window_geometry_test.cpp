// The terminal window's geometry: rows and columns shown for a client size, scroll ranges,
// the view and EXTRACTLINE.

#include "terminal_fixture.h"

#include "platform/scroll_bars.h"
#include "platform/serial/terminal_shape.h"
#include "platform/snapshot.h"
#include "platform/testing.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// The width goes in the low word and the height in the high word, as in the LParam of a Windows
// size message.
uint32_t Size(int width, int height) { return plat::makeLong(uint16_t(width), uint16_t(height)); }

// Half rows let a case leave part of a row over: 21 half rows at a line height of 16 are 168
// pixels, which hold 10 whole rows.
struct RowsCase {
    const char* name;
    int16_t type;
    int screenRows;
    int clientTwiceRows; // client height in half rows
    int visibleRows;
    const char* portType; // what the ports are told: the type and the rows of the screen
    int portRows;
};

// A VT100 keeps its 24 rows however tall the window is, while TTY and this ANSI case grow to the
// 30 that fit.
const RowsCase kRowsCases[] = {
    {"10.5 rows show 10", kTerminalVt100, 24, 21, 10, "VT100", 24},
    {"a VT100 screen of 24 rows in a window of 30", kTerminalVt100, 24, 60, 24, "VT100", 24},
    {"TTY fills the window of 30", kTerminalTty, 24, 60, 30, "DUMB", 30},
    {"ANSI without the screen-size setting fills it too", kTerminalAnsi, 25, 60, 30, "ANSI", 30},
    {"one row", kTerminalVt100, 24, 2, 1, "VT100", 24},
};

TEST(WindowGeometry, VisibleRows) {
    for (const RowsCase& c : kRowsCases) {
        SCOPED_TRACE(c.name);
        SessionPtr s = termtest::WindowedTerminal(c.type, c.screenRows, 80);
        SETSESSIONGEOMETRY(s.get(), Size(600, c.clientTwiceRows * s->lineHeight / 2));
        EXPECT_EQ(s->visibleRows, c.visibleRows);
        // The text area ends with the last whole row, so in the first case the half row below it
        // is left out.
        EXPECT_EQ(s->textRect.bottom, c.visibleRows * s->lineHeight);
    }
}

TEST(WindowGeometry, ThePortsLearnTheTerminalTypeAndSize) {
    for (const RowsCase& c : kRowsCases) {
        SCOPED_TRACE(c.name);
        SessionPtr s = termtest::WindowedTerminal(c.type, c.screenRows, 80);
        SETSESSIONGEOMETRY(s.get(), Size(600, c.clientTwiceRows * s->lineHeight / 2));
        // The shape is shared by all sessions and not kept in one, so it is read right after this
        // session's geometry is set. The ports get the rows of the screen: 24 in the first case,
        // although only 10 are visible.
        const plat::serial::TerminalShape& shape = plat::serial::currentTerminalShape();
        EXPECT_EQ(shape.type, c.portType);
        EXPECT_EQ(shape.rows, c.portRows);
        EXPECT_EQ(shape.columns, 80);
    }
    SessionPtr s = termtest::WindowedTerminal(kTerminalVt100, 24, 80);
    // No geometry call follows, so the 132 can only come from the escape sequence itself.
    termtest::Feed(s.get(), "\x1b[?3h");
    EXPECT_EQ(plat::serial::currentTerminalShape().columns, 132) << "a column change reaches the ports too";
}

TEST(WindowGeometry, HorizontalRange) {
    SessionPtr s = termtest::WindowedTerminal(kTerminalVt100, 24, 132);
    // Half a character of margin comes before column 1, then room for 100 whole columns. The range
    // is what does not fit: 132 - 100 = 32.
    SETSESSIONGEOMETRY(s.get(), Size(s->charWidth / 2 + 100 * s->charWidth, 24 * s->lineHeight));
    int low = -1, high = -1;
    plat::getScrollRange(s->terminalWindow, plat::ScrollBar::Horizontal, low, high);
    EXPECT_EQ(s->visibleColumns, 100);
    EXPECT_EQ(high, 32);
    termtest::Feed(s.get(), "\x1b[?3l");
    SETSESSIONGEOMETRY(s.get(), Size(s->charWidth / 2 + 100 * s->charWidth, 24 * s->lineHeight));
    plat::getScrollRange(s->terminalWindow, plat::ScrollBar::Horizontal, low, high);
    // The 80 columns fit with 20 to spare; the upper end is then 1, not 0 or a negative number.
    EXPECT_EQ(high, 1) << "80 columns in a wide window";
}

TEST(WindowGeometry, NoFontYetDividesByNothing) {
    SessionPtr s = termtest::Terminal(kTerminalAnsi);
    // Both sizes are divisors when rows and columns are counted, so at zero the counts must come
    // out as 0.
    s->lineHeight = s->charWidth = 0;
    SETSESSIONGEOMETRY(s.get(), Size(640, 400));
    EXPECT_EQ(s->visibleRows, 0);
    EXPECT_EQ(s->visibleColumns, 0);
}

TEST(WindowGeometry, HostTabStopsSurviveAResize) {
    SessionPtr s = termtest::WindowedTerminal(kTerminalVt100, 24, 80);
    // The host clears all tab stops and sets a single one at column 7. Had the resize restored the
    // usual stops every eight columns, the X would land in column 9.
    termtest::Feed(s.get(), "\x1b[3g\x1b[1;7H\x1bH");
    SETSESSIONGEOMETRY(s.get(), Size(500, 300));
    termtest::Feed(s.get(), "\r\tX");
    EXPECT_EQ(termtest::RowText(s.get(), 1), "      X");
}

TEST(WindowGeometry, ExtractLineFromTheScrolledView) {
    SessionPtr s = termtest::WindowedTerminal(kTerminalAnsi, 25, 80);
    // The first row has 30 characters and the second 5, so a scroll of 10 leaves 20 of one and
    // none of the other. A count of 0 means that the row exists with nothing in view; -1 means
    // that there is no such row.
    termtest::Feed(s.get(), std::string(30, 'a') + "\r\nshort");
    s->horzScrollPos = 10;
    uint8_t cells[kMaxTerminalColumns * 3];
    EXPECT_EQ(EXTRACTLINE(s.get(), 2, 0, cells), 20);
    EXPECT_EQ(cells[2], 'a') << "cells are copied from column 1";
    EXPECT_EQ(EXTRACTLINE(s.get(), 2, 1, cells), 0) << "a line shorter than the scroll";
    EXPECT_EQ(EXTRACTLINE(s.get(), 2, 5, cells), -1) << "beyond the used rows";
    EXPECT_EQ(EXTRACTLINE(s.get(), 2, s->visibleRows, cells), -1) << "outside the window";
}

TEST(WindowGeometry, ScrolledBackViewStaysAsTheStoresSayWhileOutputArrives) {
    SessionPtr s = termtest::WindowedTerminal(kTerminalAnsi, 25, 80);
    for (int i = 0; i < 60; ++i) termtest::Feed(s.get(), "line " + std::to_string(i) + "\r\n");
    // The 60 lines leave 36 in the scroll-back of a 25-row screen, so ten lines back is well
    // within it.
    CALCBSOFF(s.get(), view_op::linesAbove, 10);
    SCREENPAINT(s.get(), CALCBSOFF(s.get(), view_op::keep, 0), 1, 0);
    // This output scrolls the screen and then rewrites its top row, so the drawing has to allow
    // for the scrolled view in both cases.
    termtest::Feed(s.get(), "more\r\nand more\r\n\x1b[1;1Htop");
    plat::harness::pumpPending();
    // The picture drawn while output arrived is taken before the full repaint, which would replace
    // it.
    const plat::harness::Image live = plat::harness::grabWindow(s->terminalWindow);
    SCREENPAINT(s.get(), CALCBSOFF(s.get(), view_op::keep, 0), 1, 0);
    const plat::harness::Image repainted = plat::harness::grabWindow(s->terminalWindow);
    EXPECT_TRUE(live.pixels == repainted.pixels);
    EXPECT_GT(s->viewOffset, s->viewBase) << "the view stays scrolled back";
}

TEST(WindowGeometry, SnapshotDumpListsTheScreen) {
    SessionPtr s = termtest::WindowedTerminal(kTerminalAnsi, 25, 80);
    // The three bytes are double-line box characters in code page 437 and must appear as UTF-8 in
    // the dump. With the nine characters before them they fill 12 columns, which puts the cursor
    // in column 13.
    termtest::Feed(s.get(), "snapshot \xc9\xcd\xbb");
    const std::string png = std::string(OSTRA_BINARY_DIR) + "/terminal-snapshot.png";
    ASSERT_TRUE(plat::writeSnapshot(png.c_str()));
    // The text dump lies beside the picture under the same name, so the four characters of ".png"
    // are replaced.
    std::ifstream dump(png.substr(0, png.size() - 4) + ".txt");
    const std::string text((std::istreambuf_iterator<char>(dump)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("snapshot ╔═╗"), std::string::npos) << text;
    EXPECT_NE(text.find("cursor 1 13"), std::string::npos);
}

} // namespace
