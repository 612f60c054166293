// The terminal in the running program: the main window makes the terminal font and the
// terminal window, lays the window over its client area, and text handed to the terminal
// reaches the screen.

#include "app/main_bars.h"
#include "app/mainwindow.h"
#include "app/startup.h"
#include "common/session.h"
#include "dialogs/terminal_font.h"
#include "kit/terminal/terminal_api.h"
#include "platform/gdi.h"
#include "platform/memory.h"
#include "platform/messages.h"
#include "platform/module.h"
#include "platform/paint.h"
#include "platform/queue.h"
#include "platform/resources.h"
#include "platform/snapshot.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "tests/support/in_process_program.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

using namespace plat;

namespace {

// Runs the whole program in-process and checks its terminal from outside. The TerminalWindow
// fixture starts a fresh program for its test, keeps a pointer to its Session and drains the
// queue; the test then changes settings, hands text to PROCESSDISPLAY or posts messages. Results
// are read back from Session fields, from window rectangles, and from the pixels or the text dump
// of a snapshot. Posted input has to be pumped before it is checked. The last two tests do without
// the fixture, because they need the program to end, or to fail at starting, inside the test.
plat::TextMetrics MetricsOf(Hwnd window, HGdi font) {
    const HDc dc = getDc(window);
    const HGdi old = selectObject(dc, font);
    TextMetrics metrics;
    getTextMetrics(dc, metrics);
    selectObject(dc, old);
    releaseDc(window, dc);
    return metrics;
}

// The terminal window's outer rectangle in the main window's client coordinates.
Rect RectInParent(Hwnd child) {
    const Rect r = getWindowRect(child);
    // Only the corner is converted; width and height are the same in both coordinate systems. A
    // child that overhangs its parent gives negative values, such as the left edge of -1 expected
    // below.
    const Point topLeft = screenToClient(getParent(child), Point{r.left, r.top});
    return Rect{topLeft.x, topLeft.y, topLeft.x + r.width(), topLeft.y + r.height()};
}

// Builds an opaque pixel with red above green above blue, the order in which the grabbed picture
// is compared: red 0x12, green 0x34, blue 0x56 give 0xFF123456.
uint32_t PixelOf(ColorRef c) { return 0xFF000000u | uint32_t(redOf(c)) << 16 | uint32_t(greenOf(c)) << 8 | blueOf(c); }

// Pixels of the main window's picture, inside the terminal's cells (row, columns first..last,
// 1-based), that are not the terminal's background.
int InkInCells(const Session* s, int row, int first, int last) {
    const harness::Image image = harness::grabWindow(s->mainWindow);
    // The picture is indexed by the main window's client coordinates, so the terminal's client
    // origin has to be added to each cell position.
    const Point origin = screenToClient(s->mainWindow, clientToScreen(s->terminalWindow, Point{0, 0}));
    const uint32_t background = PixelOf(s->backColor);
    int ink = 0;
    // Column 1 starts half a character in from the left edge. With cells 8 wide and 16 high, row
    // 2, columns 1 to 10 cover y 16 to 31 and x 4 to 83.
    for (int y = (row - 1) * s->lineHeight; y < row * s->lineHeight; ++y)
        for (int x = s->charWidth / 2 + (first - 1) * s->charWidth; x < s->charWidth / 2 + last * s->charWidth; ++x) {
            const int ix = origin.x + x, iy = origin.y + y;
            // Positions outside the picture are skipped, not read, so a range that hangs over the
            // edge counts only its visible part.
            if (ix >= 0 && iy >= 0 && ix < image.width && iy < image.height && image.at(ix, iy) != background) ++ink;
        }
    return ink;
}

std::string SnapshotTree() {
    const std::string png = std::string(programDirectory()) + "/terminal-window.png";
    // A failed snapshot gives an empty string, which the caller notices when its search for the
    // window's name finds nothing.
    if (!writeSnapshot(png.c_str())) return {};
    // The dump lies beside the picture under the same name: the last four characters, ".png", are
    // replaced by ".txt".
    std::ifstream in(png.substr(0, png.size() - 4) + ".txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class TerminalWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running, so no test goes on with a null
        // session.
        ASSERT_TRUE(program.started());
        s = program.session();
        harness::pumpPending();
    }
    // The program lives as long as the fixture object; s only borrows the Session from it and must
    // not be used after it.
    InProcessProgram program;
    Session* s = nullptr;
};

// The terminal fills what the bars leave: from the lowest top bar to the status bar, the
// borders shared.
void ExpectBetweenTheBars(const Session* s) {
    // Holds only while all the bars are shown, since the terminal's edges are measured against the
    // lights bar and the status bar.
    const Rect client = getClientRect(s->mainWindow);
    const Rect terminal = RectInParent(s->terminalWindow);
    EXPECT_EQ(terminal.left, -1);
    EXPECT_EQ(terminal.right, client.width() + 1);
    // Neighbours overlap by one pixel so that two borders look like one line: a lights bar ending
    // at 100 puts the terminal's top at 99.
    EXPECT_EQ(terminal.top, RectInParent(s->lightsBar).bottom - 1);
    EXPECT_EQ(terminal.bottom, RectInParent(s->statusBar).top + 1);
    // From the top down the order is tool bar, function keys, lights, with the same one-pixel
    // overlap between them.
    EXPECT_EQ(RectInParent(s->toolBar).bottom - 1, RectInParent(s->funcKeyBar).top);
    EXPECT_EQ(RectInParent(s->funcKeyBar).bottom - 1, RectInParent(s->lightsBar).top);
}

// Writes one flag into all the stored bar settings, then applies them. The layout comes last
// because the room left for the terminal depends on which bars are visible.
void ShowEveryBar(Session* s, int16_t shown) {
    for (int16_t& bar : s->barsShown) bar = shown;
    ShowBarsAsStored(s);
    LayOutMainWindow(s);
}

// The window as the user sizes it: restored first, since start-up may have maximised it.
void ResizeTo(Session* s, int width, int height) {
    showWindow(s->mainWindow, ShowCommand::ShowNormal);
    harness::resizeFromDesktop(s->mainWindow, width, height);
    // The new size reaches the terminal through the message queue, so this waits up to three
    // seconds for its right edge to match the client area. A failure here ends only this helper,
    // and the calling test goes on.
    ASSERT_TRUE(harness::pumpUntil(
        [&] { return RectInParent(s->terminalWindow).right == getClientRect(s->mainWindow).width() + 1; }, 3000));
    harness::pumpPending();
}

TEST_F(TerminalWindow, IsAVisibleChildBetweenTheBars) {
    const Hwnd terminal = harness::findWindow("TxtWindow");
    ASSERT_NE(terminal, Hwnd::None);
    EXPECT_EQ(s->terminalWindow, terminal);
    EXPECT_EQ(getParent(terminal), s->mainWindow);
    EXPECT_TRUE(isWindowVisible(terminal));
    ShowEveryBar(s, 1);
    ExpectBetweenTheBars(s);
    const Rect inner = getClientRect(terminal);
    // The Session keeps its own copy of the client rectangle; a stale copy would mean the terminal
    // was moved without being laid out again.
    EXPECT_EQ(s->clientRect.rect(), inner) << "the terminal was laid out for its own client size";
    // The half-character margin comes off before the division, and a partial column is dropped:
    // with characters 8 wide, 644 pixels give 80 columns and 643 give 79.
    EXPECT_EQ(s->visibleColumns, (inner.width() - s->charWidth / 2) / s->charWidth);
}

TEST_F(TerminalWindow, WithEveryBarHiddenItFillsTheClientArea) {
    ShowEveryBar(s, 0);
    const Rect client = getClientRect(s->mainWindow);
    // Its border lies just outside the client area: from y -2, the client height + 3 high.
    EXPECT_EQ(RectInParent(s->terminalWindow), (Rect{-1, -2, client.width() + 1, client.height() + 1}));
    for (Hwnd bar : {s->statusBar, s->toolBar, s->lightsBar, s->funcKeyBar}) EXPECT_FALSE(isWindowVisible(bar));
}

TEST_F(TerminalWindow, FollowsTheMainWindowsSize) {
    ShowEveryBar(s, 1);
    // The sizes go down and then up, so both shrinking and growing are followed.
    const struct { int width, height; } sizes[] = {{640, 480}, {500, 400}, {900, 700}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        ResizeTo(s, size.width, size.height);
        ExpectBetweenTheBars(s);
        EXPECT_EQ(s->clientRect.rect(), getClientRect(s->terminalWindow));
    }
}

TEST_F(TerminalWindow, AWindowTooSmallForItsBarsLeavesTheTerminalNoHeight) {
    ShowEveryBar(s, 1);
    // The bars alone need more than this height, so the remainder must stop at zero and not turn
    // negative, in pixels or in rows.
    ResizeTo(s, 120, 60);
    EXPECT_GE(RectInParent(s->terminalWindow).height(), 0);
    EXPECT_GE(s->visibleRows, 0);
    // Growing again shows that the squeezed layout left nothing behind that spoils the next one.
    ResizeTo(s, 800, 600);
    ExpectBetweenTheBars(s);
}

TEST_F(TerminalWindow, FontComesFromTheSettingsAndGivesTheCell) {
    EXPECT_NE(s->terminalFont, HGdi::None);
    const struct {
        int16_t fontSize; // index in "10", "12" .. "30"
        const char* face;
        // The expected height is two less than the listed size: index 2 is "14" and gives 12,
        // index 10 is "30" and gives 28. The unknown face must still give the height asked for, in
        // fixed pitch and with the OEM character set.
        int height;
    } cases[] = {
        {2, "Terminal", 12}, {3, "Terminal", 14}, {0, "Terminal", 8}, {10, "Terminal", 28}, {4, "No Such Face", 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.face) + " size " + std::to_string(c.fontSize));
        s->terminalSettings.fontSize = c.fontSize;
        std::snprintf(s->terminalSettings.fontName, sizeof s->terminalSettings.fontName, "%s", c.face);
        // The handle is saved because MakeTerminalFont overwrites it in the Session.
        const HGdi previous = s->terminalFont;
        MakeTerminalFont(s);
        // Deleting fails for a handle that no longer exists, so false is the proof that the old
        // font was freed and not leaked.
        EXPECT_FALSE(deleteObject(previous)) << "the previous font is gone";
        const TextMetrics m = MetricsOf(s->mainWindow, s->terminalFont);
        EXPECT_EQ(m.height, c.height);
        // The cell is taller than the glyphs by the font's external leading; the pixel checks on
        // rows rely on this sum.
        EXPECT_EQ(s->lineHeight, m.height + m.externalLeading);
        EXPECT_EQ(s->charWidth, m.aveCharWidth);
        EXPECT_GT(s->charWidth, 0);
        EXPECT_EQ(m.pitchAndFamily & 0x03, pitch::fixed);
        EXPECT_EQ(m.charSet, charset::oem) << "the cells hold code page 437";
    }
}

TEST_F(TerminalWindow, TextHandedToTheTerminalShowsOnScreenAndInTheDump) {
    EXPECT_EQ(InkInCells(s, 1, 1, 10), 0) << "the screen starts empty";
    const char text[] = "Hello, terminal";
    PROCESSDISPLAY(s, reinterpret_cast<const uint8_t*>(text), int(std::strlen(text)));
    harness::pumpPending();
    // The text has 15 characters and fills columns 1 to 15. More than 20 differing pixels rules
    // out a few stray ones.
    EXPECT_GT(InkInCells(s, 1, 1, 15), 20);
    EXPECT_EQ(InkInCells(s, 1, 17, 30), 0) << "nothing drawn past the text";
    EXPECT_EQ(InkInCells(s, 2, 1, 15), 0);
    const std::string tree = SnapshotTree();
    // The second search starts at the terminal's entry, so the same text earlier in the dump would
    // not count.
    const size_t window = tree.find("TxtWindow");
    ASSERT_NE(window, std::string::npos) << tree;
    EXPECT_NE(tree.find("Hello, terminal", window), std::string::npos) << tree;
}

TEST_F(TerminalWindow, ScrollBarAndMouseWorkTheRunningProgramsTerminal) {
    std::string lines;
    // Two hundred lines overflow the screen, which is what fills the scrollback.
    for (int i = 0; i < 200; ++i) lines += "line " + std::to_string(i) + "\r\n";
    PROCESSDISPLAY(s, reinterpret_cast<const uint8_t*>(lines.data()), int(lines.size()));
    harness::pumpPending();
    ASSERT_GT(s->scrollbackCount, 0);
    harness::useScrollBar(s->terminalWindow, 1, 2);
    harness::pumpPending();
    // viewBase is the offset of the live end and viewOffset grows as the view moves back, so with
    // 25 visible rows one page makes the difference 25.
    EXPECT_EQ(s->viewOffset - s->viewBase, s->visibleRows) << "page up moved the view one window back";
    // Aims one pixel inside the cell's top left corner. With cells 8 by 16, row 2, column 3
    // becomes x 21, y 17.
    const auto at = [&](int row, int column) {
        return LParam(makeLong(uint16_t(s->charWidth / 2 + (column - 1) * s->charWidth + 1),
                               uint16_t((row - 1) * s->lineHeight + 1)));
    };
    // The value 1 in the first two messages says the left button is down; the release carries 0.
    postMessage(s->terminalWindow, wm::lButtonDown, 1, at(1, 1));
    postMessage(s->terminalWindow, wm::mouseMove, 1, at(2, 3));
    postMessage(s->terminalWindow, wm::lButtonUp, 0, at(2, 3));
    harness::pumpPending();
    EXPECT_EQ(s->hasSelection, 1);
    // The drag runs from row 1, column 1 into row 2, so it takes in more than the two columns that
    // lie between its ends.
    EXPECT_GT(s->selectedChars, 2);
    // The thumb dragged to the live end.
    postMessage(s->terminalWindow, wm::vScroll, 4, LParam(makeLong(uint16_t(s->scrollbackCount), 0)));
    harness::pumpPending();
    EXPECT_EQ(s->hasSelection, 0) << "a scroll removes the selection";
    EXPECT_EQ(s->viewOffset, s->viewBase);
}

TEST(TerminalFont, IsFreedWithTheProgram) {
    // Declared outside the block so that the handle value outlives the program that owned the
    // font.
    HGdi font = HGdi::None;
    {
        InProcessProgram program;
        ASSERT_TRUE(program.started());
        font = program.session()->terminalFont;
        ASSERT_NE(font, HGdi::None);
    }
    EXPECT_FALSE(deleteObject(font));
}

TEST(TerminalWindowMissing, FailsTheMainWindowAndFreesWhatStartUpMade) {
    initToolkit();
    ASSERT_TRUE(startLibraries());
    // Counted once the libraries are up, so that only blocks made by StartProgram can change the
    // number.
    const unsigned blocksBefore = globalBlockCount();
    // Without its class the terminal window cannot be created, which makes start-up fail partway
    // and puts its clean-up to the test.
    ASSERT_TRUE(unregisterClass("TxtWindow", kLibraryInstance));
    ProgramResources resources;
    EXPECT_FALSE(StartProgram("", resources));
    EXPECT_EQ(harness::findWindow("Ostrapine"), Hwnd::None);
    EXPECT_EQ(resources.session, nullptr);
    EXPECT_EQ(globalBlockCount(), blocksBefore);
    Message left; // the destroyed window's quit message, which no loop will take here
    // A quit message left in the queue would end the message loop of a later test.
    while (peekMessage(left, PeekMode::Remove)) {}
    stopLibraries(); // and start again, with every class registered, for the tests after this one
    EXPECT_TRUE(startLibraries());
}

} // namespace
