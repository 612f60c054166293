// What the terminal draws as output arrives must equal a full repaint from its stores.

#include "terminal_fixture.h"

#include "platform/eventwait.h"
#include "platform/paint.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "platform/window.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

namespace {

using plat::harness::Image;

// Compares two pictures of the same terminal window: the one built up piece by piece as output
// arrived, and the one a forced repaint gives. Each test feeds output, grabs the live picture, and
// only then asks for the repaint, which draws over the window and would hide a mistake if it came
// first. The streams range from a recorded replay through chosen cases to random bytes, and the
// last tests hold drawing back while more output is announced. An empty difference string means
// that the pictures agree.
Image Shown(Session* s) {
    plat::processToolkitEvents(0);
    return plat::harness::grabWindow(s->terminalWindow);
}

Image Repainted(Session* s) {
    // Marks the whole window without erasing it and paints at once, so the grab that follows
    // doesn't depend on a paint message still waiting in the queue.
    plat::invalidateRect(s->terminalWindow, nullptr, false);
    plat::updateWindow(s->terminalWindow);
    return Shown(s);
}

// The first differing pixel, for the failure message.
std::string Difference(const Image& a, const Image& b) {
    // Sizes come first, since the loops use the bounds of the first picture for both.
    if (a.width != b.width || a.height != b.height) return "sizes differ";
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (a.at(x, y) != b.at(x, y)) {
                std::ostringstream out;
                out << "first difference at (" << x << ", " << y << ")";
                return out.str();
            }
    // The empty string stands for equal pictures, which lets the tests compare with "" and get the
    // position printed on failure.
    return "";
}

TEST(PaintConsistency, VttestReplayDrawsWhatARepaintShowsAtEveryMark) {
    const std::string dir = std::string(OSTRA_FIXTURE_DIR) + "/vttest/";
    // Binary mode keeps carriage returns and line feeds as recorded; the offsets in the marks
    // count these bytes.
    std::ifstream streamFile(dir + "stream.bin", std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string stream((std::istreambuf_iterator<char>(streamFile)), std::istreambuf_iterator<char>());
    std::ifstream marks(dir + "marks.tsv");
    SessionPtr s = termtest::WindowedTerminal(kTerminalVt100);
    size_t at = 0, offset = 0;
    std::string name;
    int rows = 0, columns = 0;
    // Stops at the first line that doesn't yield all four values. Rows and columns are read just
    // to get past them to the next mark.
    while (marks >> offset >> name >> rows >> columns) {
        while (at < offset) {
            // Feeds at most 4096 bytes at a time but never past the mark. From 0 to a mark at
            // 10000 the pieces are 4096, 4096 and 1808, so the picture is taken exactly at the
            // recorded offset.
            const size_t n = std::min<size_t>(4096, offset - at);
            termtest::Feed(s.get(), std::string_view(stream).substr(at, n));
            at += n;
        }
        const Image live = Shown(s.get());
        EXPECT_EQ(Difference(live, Repainted(s.get())), "") << name;
    }
}

// The division into blocks is part of the case: the pictures are compared after each block, and
// what stands in one block arrives in a single feed.
struct Case {
    const char* name;
    int16_t type;
    std::vector<std::string> blocks;
};

// Both ends are included, and the last line also ends in CR LF. Lines(1, 30) from the top of a
// 24-row screen thus makes 30 line feeds: 23 reach the bottom row and 7 scroll.
std::string Lines(int from, int to) {
    std::string out;
    for (int i = from; i <= to; ++i) out += "line " + std::to_string(i) + "\r\n";
    return out;
}

const Case kCases[] = {
    {"scroll then cursor-addressed writes in one large block",
     kTerminalVt100,
     {Lines(1, 30) + "\x1b[3;5Hedited\x1b[10;1H\x1b[Kcleared\x1b[24;70Hcorner"}},
    {"a few scrolls in small blocks", kTerminalAnsi, {Lines(1, 20), Lines(21, 27), "\x1b[2;2Hx", Lines(28, 29)}},
    {"region scroll and line insertion",
     kTerminalVt100,
     {Lines(1, 24), "\x1b[5;15r\x1b[15;1H\n\n\nnew\x1b[7;1H\x1b[3L\x1b[2M\x1b[r"}},
    {"coloured clear and erase", kTerminalAnsi, {"\x1b[44m\x1b[2J\x1b[1;33mtext\x1b[41m\x1b[K", Lines(1, 40)}},
    {"save, scroll, restore", kTerminalAnsi, {"\x1b[20;10Habc\x1b[s", Lines(1, 5), "\x1b[uX"}},
    {"132 columns in the middle of a scroll", kTerminalVt100, {Lines(1, 30), "\x1b[?3h", Lines(1, 30), "\x1b[?3l"}},
    {"TTY taller than its screen", kTerminalTty, {Lines(1, 60), "\x0c", Lines(1, 3)}},
    {"reverse screen on and off", kTerminalVt100, {Lines(1, 5), "\x1b[?5h", "\x1b[1;31mred", "\x1b[?5l"}},
    {"box drawing and blocks",
     kTerminalAnsi,
     {"\xc9\xcd\xbb\xdb\xdc\xdd\xde\xdf\xb0\xb1\xb2\r\n\x1b[4;44munder\xc5\xce", Lines(1, 30)}},
};

TEST(PaintConsistency, DrawnEqualsRepaint) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        SessionPtr s = termtest::WindowedTerminal(c.type, c.type == kTerminalAnsi ? 25 : 24);
        for (const std::string& block : c.blocks) {
            termtest::Feed(s.get(), block);
            const Image live = Shown(s.get());
            EXPECT_EQ(Difference(live, Repainted(s.get())), "");
        }
    }
}

TEST(PaintConsistency, WindowResizedToOneRow) {
    SessionPtr s = termtest::WindowedTerminal(kTerminalVt100);
    termtest::Feed(s.get(), Lines(1, 10));
    const plat::Rect client = plat::getClientRect(s->terminalWindow);
    // The window height less the client height is the frame; adding one line height leaves room
    // for exactly one row.
    plat::moveWindow(s->terminalWindow, 0, 0, plat::getWindowRect(s->terminalWindow).width(),
                     plat::getWindowRect(s->terminalWindow).height() - client.height() + s->lineHeight, true);
    // Lets the resize reach the session before visibleRows is read.
    plat::harness::pumpPending();
    ASSERT_EQ(s->visibleRows, 1);
    for (const std::string& block : {Lines(11, 40), std::string("\x1b[5;5Hmiddle"), std::string("\x1b[24;1Hbottom")}) {
        termtest::Feed(s.get(), block);
        const Image live = Shown(s.get());
        EXPECT_EQ(Difference(live, Repainted(s.get())), "");
    }
}

TEST(PaintConsistency, RandomBytesDrawWhatARepaintShows) {
    // A fixed seed makes a failure repeatable. The generator runs on through all three types, so
    // the bytes of a later type depend on the rounds before it.
    std::mt19937 random(7);
    for (int16_t type : {kTerminalAnsi, kTerminalVt100, kTerminalTty}) {
        SCOPED_TRACE(type);
        SessionPtr s = termtest::WindowedTerminal(type, type == kTerminalAnsi ? 25 : 24);
        const std::string_view likely = "\x1b[;?0123456789#()\r\nHJKLMm";
        std::string block(2048, '\0');
        for (int round = 0; round < 20; ++round) {
            termtest::FillRandom(random, block, likely, 3);
            termtest::Feed(s.get(), block);
            const Image live = Shown(s.get());
            // Ends the test at the first mismatch.
            ASSERT_EQ(Difference(live, Repainted(s.get())), "") << "round " << round;
        }
    }
}

// While more output waits, blocks within a frame of the last draw are only stored; the flush
// draws them all, scroll included, as a repaint would.
TEST(PaintConsistency, BlocksWithinAFrameWaitForTheFlush) {
    SessionPtr s = termtest::WindowedTerminal(kTerminalAnsi, 25);
    termtest::Feed(s.get(), Lines(1, 10));
    CARETSUPPORT(caret_op::destroy, s.get(), 0, 0, 0); // the caret follows the cursor at once
    // Taken after the caret is gone, since a caret following the cursor would change the picture
    // even though no text was drawn.
    const Image before = Shown(s.get());
    s->outputContinues = 1;
    for (const std::string& block : {Lines(11, 40), std::string("\x1b[3;3H\x1b[1;31mmark"), Lines(41, 43)}) {
        // Set anew for each block, because the grabs in between take time and the frame could
        // otherwise run out.
        s->lastDrawTick = plat::tickCount(); // the window was drawn just now
        termtest::Feed(s.get(), block);
        EXPECT_EQ(Difference(Shown(s.get()), before), "") << "a block within the frame was drawn";
    }
    s->outputContinues = 0;
    FLUSHDISPLAY(s.get());
    const Image flushed = Shown(s.get());
    // Without this check the test would also pass if the waiting blocks had been lost from the
    // picture and from the stores alike.
    EXPECT_NE(Difference(flushed, before), "") << "the flush drew nothing";
    EXPECT_EQ(Difference(flushed, Repainted(s.get())), "");
}

// A paint of part of the window while blocks wait still leaves every row drawn.
TEST(PaintConsistency, APartialPaintWhileBlocksWaitDrawsThemAll) {
    SessionPtr s = termtest::WindowedTerminal(kTerminalAnsi, 25);
    termtest::Feed(s.get(), Lines(1, 10));
    s->outputContinues = 1;
    s->lastDrawTick = plat::tickCount();
    termtest::Feed(s.get(), Lines(11, 40));
    s->outputContinues = 0;
    // Four cells by two rows, far less than the waiting lines changed. No flush is called here, so
    // this small paint alone has to bring the other rows up to date.
    const plat::Rect corner{0, 0, s->charWidth * 4, s->lineHeight * 2};
    plat::invalidateRect(s->terminalWindow, &corner, false);
    plat::updateWindow(s->terminalWindow);
    const Image live = Shown(s.get());
    EXPECT_EQ(Difference(live, Repainted(s.get())), "");
}

} // namespace
