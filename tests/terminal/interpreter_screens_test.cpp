// Byte streams and the screens they leave, for each terminal type.

#include "terminal_fixture.h"

#include "kit/terminal/rendition.h"

#include <gtest/gtest.h>

namespace {

using Rows = std::vector<std::string>;

// Feeds byte streams to fresh terminal sessions and compares what they leave behind: row texts and
// cursor, replies to the host, or colour indexes in single cells. The larger tests walk a table,
// and each entry gets its own session, so no mode, margin or tab stop leaks from one case into the
// next. Row and column numbers in streams and cursor strings count from 1, while cell arrays count
// from 0. Replies take a detour through a callback and a global string, which must be emptied
// before each case.
struct Case {
    const char* name;
    int16_t type;
    std::string bytes;
    Rows rows;
    std::string cursor;
};

// The count must not be negative: the cast to size_t would turn -1 into an enormous length.
std::string Repeat(char c, int n) { return std::string(size_t(n), c); }

// Takes the left side by value, so the appended rows go into a copy and the operands stay as they
// were. The tables use it to put blank rows above the text, as in 23 empty rows followed by one
// row for row 24.
Rows operator+(Rows a, const Rows& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Expected rows stop at the last row with text, so a nearly empty screen needs one entry. In the
// save and restore case "one" is written on row 24 from column 5 and column 8 is saved; three line
// feeds lift it to row 21, and the restored cursor puts X in column 8 of row 24, after "last" and
// three blanks. Some literals are split because a hex escape takes in every hex digit that
// follows: "\x18" joined to "A" would be one escape.
const Case kCases[] = {
    // ANSI-BBS conventions.
    {"ANSI: the 80th character wraps at once", kTerminalAnsi, Repeat('a', 80) + "X", {Repeat('a', 80), "X"}, "2 2"},
    {"ANSI: save and restore keep the screen position across a scroll", kTerminalAnsi,
     "\x1b[24;5Hone\x1b[s\r\n\n\nlast\x1b[uX", Rows(20, "") + Rows{"    one", "", "", "last   X"}, "24 9"},
    {"ANSI: FF clears the screen", kTerminalAnsi, "old\x0cnew", {"new"}, "1 4"},
    {"ANSI: CP437 art and pictographs",
     kTerminalAnsi,
     "\xc9\xcd\xbb\r\n\xc8\xcd\xbc \x01\x03\x0e",
     {"╔═╗", "╚═╝ ☺♥♫"},
     "2 8"},
    {"ANSI: ESC[2J homes the cursor", kTerminalAnsi, "abc\x1b[5;5H\x1b[2Jx", {"x"}, "1 2"},
    {"ANSI: ESC[=7l turns wrapping off", kTerminalAnsi, "\x1b[=7l" + Repeat('b', 82), {Repeat('b', 80)}, "1 80"},
    {"ANSI: CAN cancels a sequence",
     kTerminalAnsi,
     "\x1b[3\x18"
     "A",
     {"A"},
     "1 2"},
    {"TTY: escape sequences are shown", kTerminalTty, "\x1b[2J", {"←[2J"}, "1 5"},
    // VT100.
    {"VT100: the 80th character leaves the cursor on column 80",
     kTerminalVt100,
     Repeat('a', 80),
     {Repeat('a', 80)},
     "1 80"},
    {"VT100: the 81st character wraps first", kTerminalVt100, Repeat('a', 80) + "X", {Repeat('a', 80), "X"}, "2 2"},
    {"VT100: CR after column 80 stays on the row",
     kTerminalVt100,
     Repeat('a', 80) + "\rX",
     {"X" + Repeat('a', 79)},
     "1 2"},
    {"VT100: LF ends a pending wrap",
     kTerminalVt100,
     Repeat('a', 80) + "\nx",
     {Repeat('a', 80), Repeat(' ', 79) + "x"},
     "2 80"},
    {"VT100: VT and FF are line feeds",
     kTerminalVt100,
     "a\x0b"
     "b\x0c"
     "c",
     {"a", " b", "  c"},
     "3 4"},
    {"VT100: HT with no stop ahead goes to the last column",
     kTerminalVt100,
     "\x1b[3g\tX",
     {Repeat(' ', 79) + "X"},
     "1 80"},
    {"VT100: host tab stops", kTerminalVt100, "\x1b[3g\x1b[1;5H\x1bH\r\tX", {"    X"}, "1 6"},
    {"VT100: CR inside a sequence is executed", kTerminalVt100, "abc\x1b[2\rCx", {"abx"}, "1 4"},
    {"VT100: ESC restarts a cut-off sequence", kTerminalVt100, "\x1b[1;\x1b[2;3Hx", {"", "  x"}, "2 4"},
    {"VT100: ICH takes its count", kTerminalVt100, "abcdef\r\x1b[2@", {"  abcdef"}, "1 1"},
    {"VT100: DCH takes its count and reaches the last character",
     kTerminalVt100,
     "abcdef\x1b[1;3H\x1b[2P\x1b[1;4H\x1b[9P",
     {"abe"},
     "1 4"},
    {"VT100: insert mode", kTerminalVt100, "abc\r\x1b[4hXY\x1b[4lZ", {"XYZbc"}, "1 4"},
    {"VT100: new-line mode", kTerminalVt100, "\x1b[20habc\ndef", {"abc", "def"}, "2 4"},
    {"VT100: CUP clamps", kTerminalVt100, "\x1b[999;999Hx", Rows(23, "") + Rows{Repeat(' ', 79) + "x"}, "24 80"},
    {"VT100: CUD stops at the bottom margin and never scrolls",
     kTerminalVt100,
     "top\x1b[5;10r\x1b[7;1H\x1b[99Bx",
     {"top", "", "", "", "", "", "", "", "", "x"},
     "10 2"},
    {"VT100: an invalid region is ignored", kTerminalVt100, "\x1b[20;10r\x1b[24;1H\nx", Rows(23, "") + Rows{"x"},
     "24 2"},
    {"VT100: several private modes in one sequence",
     kTerminalVt100,
     "\x1b[?7;6l" + Repeat('c', 82),
     {Repeat('c', 80)},
     "1 80"},
    {"VT100: DEC graphics", kTerminalVt100, "\x1b(0lqqk\x1b(Bx", {"┌──┐x"}, "1 6"},
    {"VT100: United Kingdom set", kTerminalVt100, "\x1b(A#\x1b(B#", {"£#"}, "1 3"},
    {"VT100: DECALN fills the screen whatever the set", kTerminalVt100, "\x1b(A\x1b#8", Rows(24, Repeat('E', 80)),
     "1 1"},
    {"VT100: IL inside the region pushes lines off its bottom",
     kTerminalVt100,
     "1\r\n2\r\n3\r\n4\r\n5\x1b[2;4r\x1b[2;1H\x1b[2L",
     {"1", "", "", "2", "5"},
     "2 1"},
    {"VT100: DL inside the region pulls lines up from its bottom",
     kTerminalVt100,
     "1\r\n2\r\n3\r\n4\r\n5\x1b[2;4r\x1b[2;1H\x1b[2M",
     {"1", "4", "", "", "5"},
     "2 1"},
    {"VT100: DL past the region's bottom blanks the rest of it",
     kTerminalVt100,
     "1\r\n2\r\n3\r\n4\r\n5\x1b[2;4r\x1b[3;1H\x1b[9M",
     {"1", "2", "", "", "5"},
     "3 1"},
    {"VT100: IND at the bottom scrolls, NEL returns", kTerminalVt100,
     "a\x1b[24;5Hb\x1b"
     "Dc\x1b"
     "Ed",
     Rows(21, "") + Rows{"    b", "     c", "d"}, "24 2"},
};

TEST(InterpreterScreens, ScreenAfterBytes) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A new 24 by 80 session for each entry, since many streams end with margins, character
        // sets or modes still changed.
        SessionPtr s = termtest::Terminal(c.type, 24, 80);
        termtest::Feed(s.get(), c.bytes);
        EXPECT_EQ(termtest::ScreenRows(s.get()), c.rows);
        EXPECT_EQ(termtest::Cursor(s.get()), c.cursor);
    }
}

struct ReplyCase {
    const char* name;
    int16_t type;
    int rows;
    std::string bytes;
    std::string reply;
};

// Gathers the replies of one case. It is global because the callback gets only the session and a
// code, with no place for a pointer to a result.
std::string g_replies;

void Collect(Session* s, int16_t code) {
    char reply[32];
    // Appends by the returned length, so the buffer needs no terminator. Several requests in one
    // stream therefore join up in the order they were made.
    g_replies.append(reply, size_t(FormatDeviceReply(s, code, reply, sizeof reply)));
}

// The size probes rely on clamping: on 25 rows, moving 255 down and 255 right ends at row 25,
// column 80, and the position report gives exactly that. An empty or shortened reply means that
// the terminal type stays silent on the other requests.
const ReplyCase kReplyCases[] = {
    {"BBS size probe by cursor moves", kTerminalAnsi, 25, "\x1b[255B\x1b[255C\x1b[6n", "\x1b[25;80R"},
    {"BBS size probe by position", kTerminalAnsi, 25, "\x1b[999;999H\x1b[6n", "\x1b[25;80R"},
    {"VT100 identify and status", kTerminalVt100, 24, "\x1b[c\x1bZ\x1b[5n", "\x1b[?1;2c\x1b[?1;2c\x1b[0n"},
    {"ANSI answers only the position", kTerminalAnsi, 25, "\x1b[c\x1b[5n\x1b[2;3H\x1b[6n", "\x1b[2;3R"},
    {"TTY answers nothing", kTerminalTty, 25, "\x1b[6n", ""},
};

TEST(InterpreterScreens, Replies) {
    for (const ReplyCase& c : kReplyCases) {
        SCOPED_TRACE(c.name);
        StandaloneOptions options;
        options.terminalType = c.type;
        options.rows = c.rows;
        options.onReplyRequest = Collect;
        SessionPtr s = OpenStandaloneTerminal(options);
        g_replies.clear();
        termtest::Feed(s.get(), c.bytes);
        EXPECT_EQ(g_replies, c.reply);
        EXPECT_EQ(s->scrollbackCount, 0) << "probes scroll nothing away";
    }
}

TEST(InterpreterScreens, ColouredClearKeepsItsBackgroundInTheCells) {
    SessionPtr s = termtest::Terminal(kTerminalAnsi, 25, 80);
    // ED paints all 25 rows blue, "hi" then takes columns 1 and 2 in the default colours, and EL
    // paints red from column 3 on. Index 5 is column 6, well inside the red part.
    termtest::Feed(s.get(), "\x1b[44m\x1b[2J\x1b[0mhi\x1b[41m\x1b[K");
    const TerminalCell* row1 = LineCells(LocateRow(s.get(), 1));
    EXPECT_EQ(row1[0].back, kDefaultBackIndex) << "text written after SGR 0";
    EXPECT_EQ(row1[5].back, 9) << "EL in red";
    EXPECT_EQ(LineCells(LocateRow(s.get(), 25))[79].back, 12) << "ED in blue, to the last cell";
    // From row 1, the first 24 line feeds only walk down to row 25; the other 6 scroll. A cell
    // takes three bytes, so a row stored at its full 80 columns reads back as 240.
    termtest::Feed(s.get(), std::string(30, '\n'));
    TerminalCell cells[kMaxTerminalColumns];
    EXPECT_EQ(BUFMGR(8, s.get(), 5, cells), 80 * 3) << "a blue row reaches the scroll-back whole";
}

struct ColourCase {
    const char* name;
    std::string sgr;
    bool forceHigh;
    uint8_t fore;
    uint8_t back;
};

// Normal colours lie 8 above their bright forms: 31 gives 9, and with bold 1; 44 gives 12, and
// with blink 4. Reverse swaps the finished pair, so 31;44;7 yields 12 on 9. In the last case 38;2
// must swallow 1;31;4 as colour components; read one by one they would set bold, red and underline
// before 33 gives 11.
const ColourCase kColourCases[] = {
    {"default", "0", false, 15, 8},
    {"bold red", "1;31", false, 1, 8},
    {"red", "31", false, 9, 8},
    {"red, forced high", "31", true, 1, 8},
    {"reverse swaps the colours", "31;44;7", false, 12, 9},
    {"reverse off again", "31;44;7;27", false, 9, 12},
    {"blink gives a bright background", "44;5", false, 15, 4},
    {"underline is kept with the colour", "4;32", false, uint8_t(10 | kCellUnderline), 8},
    {"extended colours are skipped whole", "38;2;1;31;4;33", false, 11, 8},
};

TEST(InterpreterScreens, RenditionColours) {
    for (const ColourCase& c : kColourCases) {
        SCOPED_TRACE(c.name);
        SessionPtr s = termtest::Terminal(kTerminalAnsi);
        s->terminalSettings.forceHighIntensity = c.forceHigh;
        termtest::Feed(s.get(), "\x1b[" + c.sgr + "mx");
        const TerminalCell cell = LineCells(LocateRow(s.get(), 1))[0];
        // Compared as int because gtest would print a uint8_t as a character.
        EXPECT_EQ(int(cell.fore), int(c.fore));
        EXPECT_EQ(int(cell.back), int(c.back));
    }
}

TEST(InterpreterScreens, WithoutAnsiColoursCellsTakeTheSettingsColours) {
    SessionPtr s = termtest::Terminal(kTerminalAnsi);
    s->terminalSettings.ansiColors = 0;
    s->terminalSettings.textColorSetting = plat::rgb(0, 0, 255);
    s->terminalSettings.backColorSetting = plat::rgb(255, 255, 255);
    // Neither code may show in the cell: red would make the foreground 9, as in the table above,
    // and reverse would swap 4 and 7.
    termtest::Feed(s.get(), "\x1b[0m\x1b[31;7mred");
    const TerminalCell cell = LineCells(LocateRow(s.get(), 1))[0];
    EXPECT_EQ(int(cell.fore), 4) << "the table entry of the foreground setting";
    EXPECT_EQ(int(cell.back), 7);
    EXPECT_EQ(s->textColor, plat::rgb(0, 0, 255));
}

} // namespace
