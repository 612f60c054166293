// Which lines reach the scroll-back: whole-screen scrolls and clears do, region scrolls
// do not.

#include "terminal_fixture.h"

#include "kit/terminal/scrollback.h"

#include <gtest/gtest.h>

namespace {

// Checks which lines scrolling and clearing move into the scroll-back, and with what text. The
// helper turns the stored cells into strings by counting back from the oldest line to 1, the
// newest, so expected lists read from top to bottom. Each table case runs on its own 24-row
// terminal, and a last test changes the column count after a line has been stored.
std::vector<std::string> ScrollbackText(Session* s) {
    std::vector<std::string> lines;
    TerminalCell cells[kMaxTerminalColumns];
    for (int back = s->scrollbackCount; back >= 1; --back) {
        const int n = ReadScrollbackLine(s, ScrollbackSlotBack(s, back), cells);
        std::string line;
        for (int i = 0; i < n; ++i) line += char(cells[i].character);
        lines.push_back(line);
    }
    return lines;
}

struct Case {
    const char* name;
    int16_t type;
    std::string bytes;
    std::vector<std::string> scrollback;
};

// In the first case two line feeds on row 24 push out rows 1 and 2, while "last" stays on the
// screen. An empty string and a single blank are different results: the first is a row never
// written, the second a row erased from column 1.
const Case kCases[] = {
    {"line feeds at the bottom", kTerminalVt100, "one\r\ntwo\x1b[24;1Hlast\n\n", {"one", "two"}},
    {"IND at the bottom of the whole screen",
     kTerminalVt100,
     "top\x1b[24;1H\x1b"
     "D\x1b"
     "D",
     {"top", ""}},
    {"a region scroll keeps nothing", kTerminalVt100, "keep\x1b[10;20r\x1b[10;1Hgone\x1b[20;1H\n\n\n", {}},
    {"FF clears into the scroll-back", kTerminalAnsi, "a\r\nb\r\nc\x0c", {"a", "b", "c"}},
    {"a second clear adds the one used row", kTerminalAnsi, "a\x0c\x0c", {"a", ""}},
    {"ED 2 in VT100 keeps the rows too", kTerminalVt100, "x\r\ny\x1b[2J", {"x", "y"}},
    {"a never-written line is empty", kTerminalVt100, "\x1b[2;1Hz\x1b[24;1H\n\n", {"", "z"}},
    {"a line blanked from column 1 is one blank", kTerminalVt100, "gone\r\x1b[K\x1b[24;1H\n", {" "}},
};

TEST(ScreenbufScrolling, LinesThatReachTheScrollback) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        SessionPtr s = termtest::Terminal(c.type, 24, 80);
        termtest::Feed(s.get(), c.bytes);
        EXPECT_EQ(ScrollbackText(s.get()), c.scrollback);
        EXPECT_GE(s->usedRows, 1);
    }
}

TEST(ScreenbufScrolling, LinesFromA132ColumnScreenStayWholeAfterTheSwitchBack) {
    SessionPtr s = termtest::Terminal(kTerminalVt100, 24, 80);
    // The 132 characters fill row 1 without starting row 2, and one line feed on row 24 stores
    // that row before the switch to 80 columns.
    termtest::Feed(s.get(), "\x1b[?3h" + std::string(132, 'w') + "\x1b[24;1H\n\x1b[?3l");
    ASSERT_EQ(s->columns, 80);
    const std::vector<std::string> lines = ScrollbackText(s.get());
    // Asserted before lines[0] is used; it also shows that the switch itself stores no row.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], std::string(132, 'w'));
}

} // namespace
