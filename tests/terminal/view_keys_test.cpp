// The navigation keys and the scroll bars move the view through the scroll-back and across
// the screen; the caret sits on the cursor in its shape. Keys are typed on the frame that
// stands for the main window and go through the queue to VKKEY, which redraws the real
// terminal window.

#include "terminal_fixture.h"

#include "common/program_messages.h"
#include "platform/caret.h"
#include "platform/keyboard.h"
#include "platform/messages.h"
#include "platform/msgbox.h"
#include "platform/paint.h"
#include "platform/queue.h"
#include "platform/scroll_bars.h"
#include "platform/testing.h"
#include "platform/window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using plat::harness::Image;

// "line 0" .. "line n-1", each on a row of its own; the cursor ends on an empty row.
void FeedLines(Session* s, int n) {
    std::string text;
    // Every line ends in CR LF, so n lines take n + 1 rows. On a 24-row screen n - 23 of them
    // scroll off: 524 lines leave 501 in the scroll-back, 200 leave 177.
    for (int i = 0; i < n; ++i) text += "line " + std::to_string(i) + "\r\n";
    termtest::Feed(s, text);
    // The queue is emptied so that the window has caught up with the stores before a test looks at
    // it.
    plat::harness::pumpPending();
}

// The text the window shows at window row `row` (0-based).
std::string WindowRow(Session* s, int row) {
    // A cell takes three bytes, and the character is the last of them, hence the + 2 below.
    uint8_t cells[kMaxTerminalColumns * 3];
    const int n = EXTRACTLINE(s, 2, int16_t(row), cells);
    std::string text;
    // The count covers the columns from the horizontal scroll position on, but the cells are
    // copied from column 1, so the scroll position is added to the index. A count of -1, for a row
    // that is not there, skips the loop and gives an empty string.
    for (int i = 0; i < n; ++i) text += char(cells[3 * (s->horzScrollPos + i) + 2]);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// Keys go to the window with the focus, so the focus is set first. All keys are queued before the
// first is handled, as in fast typing.
void TypeKeys(Session* s, const std::vector<uint16_t>& keys) {
    plat::setFocus(s->mainWindow);
    for (uint16_t key : keys) plat::harness::typeKey(key);
    plat::harness::pumpPending();
}

// Bar 1 is the vertical one; the horizontal bar is read with 0.
int VerticalThumb(const Session* s) { return plat::harness::scrollBarThumb(s->terminalWindow, 1); }

// The window's pixels now, and after a full repaint from the stores: equal when what the
// view moved to is drawn.
void ExpectDrawnAsTheStoresSay(Session* s) {
    // The picture must be taken before SCREENPAINT, because the repaint would draw over stale
    // pixels and the comparison could no longer find them.
    const Image shown = plat::harness::grabWindow(s->terminalWindow);
    SCREENPAINT(s, CALCBSOFF(s, 14, 0), 1, 0);
    EXPECT_TRUE(shown.pixels == plat::harness::grabWindow(s->terminalWindow).pixels);
}

// Each case runs on a new terminal, and its expectations describe the state after the last key,
// with the beeps of all its keys added up.
struct KeyCase {
    const char* name;
    int lines; // fed before the keys
    std::vector<uint16_t> keys;
    int linesAboveLive; // viewOffset - viewBase afterwards
    unsigned beeps;
    const char* topRow; // window row 0 afterwards
};

const KeyCase kKeyCases[] = {
    {"Page Up with 500 lines moves one window back", 524, {plat::vk::pageUp}, 24, 0, "line 477"},
    {"Home shows the oldest line at the top", 524, {plat::vk::pageUp, plat::vk::home}, 501, 0, "line 0"},
    {"Home at the oldest line beeps", 524, {plat::vk::home, plat::vk::home}, 501, 1, "line 0"},
    {"Up and Down move one line", 524, {plat::vk::up, plat::vk::up, plat::vk::down}, 1, 0, "line 500"},
    {"Page Down never goes below the live view", 524, {plat::vk::up, plat::vk::pageDown}, 0, 0, "line 501"},
    {"End returns to the live view", 524, {plat::vk::pageUp, plat::vk::pageUp, plat::vk::end}, 0, 0, "line 501"},
    {"End at the live view beeps", 524, {plat::vk::end}, 0, 1, "line 501"},
    {"Down at the live view beeps", 524, {plat::vk::down, plat::vk::pageDown}, 0, 2, "line 501"},
    {"Up with an empty scroll-back beeps", 3, {plat::vk::up, plat::vk::pageUp, plat::vk::home}, 0, 3, "line 0"},
    {"Escape and Insert do nothing", 524, {plat::vk::escape, plat::vk::insert}, 0, 0, "line 501"},
};

TEST(ViewKeys, MoveTheViewThroughTheScrollback) {
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(c.name);
        SessionPtr s = termtest::WindowedTerminal(kTerminalVt100, 24, 80);
        // The beeps are a preference, so it is switched on here rather than left to the default.
        s->preferences.warningBeeps = 1;
        FeedLines(s.get(), c.lines);
        // The counter runs on from case to case, so only the difference counts. It is read after
        // feeding, which leaves out beeps that the output might cause.
        const unsigned before = plat::beepCount();
        TypeKeys(s.get(), c.keys);
        EXPECT_EQ(s->viewOffset - s->viewBase, c.linesAboveLive);
        EXPECT_EQ(plat::beepCount() - before, c.beeps);
        EXPECT_EQ(WindowRow(s.get(), 0), c.topRow);
        // The thumb counts from the oldest line while viewOffset counts back from the live end, so
        // the two run in opposite directions: Home puts the offset at 501 and the thumb at 0.
        EXPECT_EQ(VerticalThumb(s.get()), s->scrollbackCount - s->viewOffset);
        ExpectDrawnAsTheStoresSay(s.get());
    }
}

TEST(ViewKeys, ScrollLockLeavesTheViewAlone) {
    SessionPtr s = termtest::WindowedTerminal(kTerminalVt100, 24, 80);
    FeedLines(s.get(), 100);
    plat::setKeyToggle(plat::vk::scrollLock, true);
    TypeKeys(s.get(), {plat::vk::pageUp});
    // The toggle belongs to the keyboard and not to the session, so it is put back before the
    // check, or later tests would run with Scroll Lock on. TypeKeys has already handled the key by
    // then.
    plat::setKeyToggle(plat::vk::scrollLock, false);
    EXPECT_EQ(s->viewOffset, s->viewBase);
}

TEST(ViewKeys, FunctionKeysAreReturnedAndChangeNothing) {
    SessionPtr s = termtest::WindowedTerminal(kTerminalVt100, 24, 80);
    FeedLines(s.get(), 100);
    // VKKEY is called directly here to see its result: F1 to F16 come back as their own codes,
    // while a key it deals with or ignores gives 0.
    for (int16_t key = plat::vk::f1; key <= plat::vk::f1 + 15; ++key) EXPECT_EQ(VKKEY(s.get(), key), uint32_t(key));
    EXPECT_EQ(VKKEY(s.get(), plat::vk::pageUp), 0u);
    EXPECT_EQ(VKKEY(s.get(), plat::vk::escape), 0u);
    // One page, from the single Page Up above, shows that neither the function keys nor Escape
    // moved the view.
    EXPECT_EQ(s->viewOffset - s->viewBase, 24);
}

TEST(ViewKeys, LeftAndRightMoveAcrossAWideScreen) {
    SessionPtr s = termtest::WindowedTerminal(kTerminalVt100, 24, 80);
    s->preferences.warningBeeps = 1;
    // The sequence switches the screen to 132 columns. It comes before the text because a column
    // change clears a VT100 screen.
    termtest::Feed(s.get(), "\x1b[?3h0123456789abcdefghij");
    // A window about 100 characters wide cannot show all 132 columns, which gives the horizontal
    // bar a range to move in.
    plat::moveWindow(s->terminalWindow, 0, 0, s->charWidth * 100, s->lineHeight * 26, true);
    plat::harness::pumpPending();
    // Without a range every Right would beep and the checks below would say nothing about moving,
    // so the test stops here.
    ASSERT_GT(s->horzScrollMax, 0);
    unsigned before = plat::beepCount();
    TypeKeys(s.get(), {plat::vk::left});
    EXPECT_EQ(plat::beepCount() - before, 1u) << "already at column 1";
    TypeKeys(s.get(), {plat::vk::right, plat::vk::right, plat::vk::right});
    EXPECT_EQ(s->horzScrollPos, 3);
    EXPECT_EQ(plat::harness::scrollBarThumb(s->terminalWindow, 0), 3);
    // Three columns to the right, the characters 0, 1 and 2 have left the window.
    EXPECT_EQ(WindowRow(s.get(), 0), "3456789abcdefghij");
    ExpectDrawnAsTheStoresSay(s.get());
    // Writing the field puts the view at the right end without typing a key for every column.
    // Nothing is redrawn, so only the beep and not the picture is checked afterwards.
    s->horzScrollPos = s->horzScrollMax;
    before = plat::beepCount();
    TypeKeys(s.get(), {plat::vk::right});
    EXPECT_EQ(plat::beepCount() - before, 1u) << "already at the right end";
}

TEST(ViewKeys, RightOnAScreenNoWiderThanTheWindowBeeps) {
    SessionPtr s = termtest::WindowedTerminal(kTerminalVt100, 24, 80);
    s->preferences.warningBeeps = 1;
    const unsigned before = plat::beepCount();
    // All 80 columns are in view, so Right has nowhere to go and must beep instead of moving the
    // position.
    TypeKeys(s.get(), {plat::vk::right});
    EXPECT_EQ(plat::beepCount() - before, 1u);
    EXPECT_EQ(s->horzScrollPos, 0);
}

TEST(ViewKeys, ClearBufferEmptiesScreenAndScrollback) {
    SessionPtr s = termtest::WindowedTerminal(kTerminalVt100, 24, 80);
    FeedLines(s.get(), 100);
    // The view is scrolled back first, so that the check of viewOffset below proves that clearing
    // also returns to the live view.
    TypeKeys(s.get(), {plat::vk::pageUp});
    // The call is direct because TypeKeys would pump the queue and so consume the message that the
    // loop below looks for.
    VKKEY(s.get(), 12);
    plat::Message posted;
    bool cleared = false;
    // The messages are taken out without being dispatched, and the loop runs on after a match, so
    // the queue is empty for the checks that follow.
    while (plat::peekMessage(posted, plat::PeekMode::Remove))
        cleared = cleared || (posted.hwnd == s->mainWindow && posted.message == um::bufferCleared);
    EXPECT_TRUE(cleared) << "message 1132 to the main window";
    EXPECT_EQ(s->scrollbackCount, 0);
    EXPECT_EQ(s->bufferHasData, 0);
    EXPECT_EQ(s->viewOffset, s->viewBase);
    EXPECT_EQ(termtest::ScreenRows(s.get()), std::vector<std::string>{});
    EXPECT_EQ(termtest::Cursor(s.get()), "1 1");
    // New output must land in the first row, which shows that the emptied stores can still be
    // written to.
    termtest::Feed(s.get(), "after");
    EXPECT_EQ(WindowRow(s.get(), 0), "after");
}

TEST(ViewKeys, AKeyHeldDownRepeatsWithinTheLimits) {
    SessionPtr s = termtest::WindowedTerminal(kTerminalVt100, 24, 80);
    FeedLines(s.get(), 300);
    plat::setFocus(s->mainWindow);
    // Ten seconds of auto-repeat at 30 a second, each way.
    const plat::LParam repeat = plat::LParam(1 | 1u << 30);
    for (uint16_t key : {plat::vk::pageUp, plat::vk::up, plat::vk::down, plat::vk::pageDown}) {
        // In a key message the low word of the LParam is the repeat count, here 1, and bit 30 says
        // that the key was already down. That is how auto-repeat differs from a first press.
        for (int i = 0; i < 300; ++i) plat::postMessage(s->mainWindow, plat::wm::keyDown, key, repeat);
        plat::harness::pumpPending();
        // 300 lines leave 277 in the scroll-back, so twelve Page Ups reach the oldest line and the
        // other 288 push against the limit. The 300 Downs likewise pass the live end by 23, and
        // the offset must stay in range throughout.
        EXPECT_GE(s->viewOffset, s->viewBase);
        EXPECT_LE(s->viewOffset, s->scrollbackCount);
    }
    EXPECT_EQ(s->viewOffset, s->viewBase);
    ExpectDrawnAsTheStoresSay(s.get());
}

// The requests are those of the vertical bar, and linesAboveLive has the same meaning as in
// KeyCase.
struct BarCase {
    const char* name;
    std::vector<uint16_t> requests;
    int linesAboveLive;
};

// A page is the 24 rows of the window, so a page up and a line down leave 24 - 1 = 23.
const BarCase kBarCases[] = {
    {"line up", {plat::sb::lineUp, plat::sb::lineUp}, 2},
    {"page up", {plat::sb::pageUp}, 24},
    {"page up and line down", {plat::sb::pageUp, plat::sb::lineDown}, 23},
    {"page down back to live", {plat::sb::pageUp, plat::sb::pageDown}, 0},
};

TEST(ScrollBar, RequestsMoveTheView) {
    for (const BarCase& c : kBarCases) {
        SCOPED_TRACE(c.name);
        SessionPtr s = termtest::WindowedTerminal(kTerminalVt100, 24, 80);
        FeedLines(s.get(), 200);
        for (uint16_t request : c.requests) {
            plat::harness::useScrollBar(s->terminalWindow, 1, request);
            // Each request is handled before the next is made, so it starts from the position the
            // last one left.
            plat::harness::pumpPending();
        }
        EXPECT_EQ(s->viewOffset - s->viewBase, c.linesAboveLive);
        EXPECT_EQ(VerticalThumb(s.get()), s->scrollbackCount - s->viewOffset);
        ExpectDrawnAsTheStoresSay(s.get());
    }
}

TEST(ScrollBar, ThumbPositionShowsThatLine) {
    SessionPtr s = termtest::WindowedTerminal(kTerminalVt100, 24, 80);
    FeedLines(s.get(), 200);
    // The thumb positions and offsets below are worked out from this number, so a different
    // scroll-back makes them meaningless.
    ASSERT_EQ(s->scrollbackCount, 177);
    const struct {
        int thumb, offset;
        const char* topRow;
    } cases[] = {{0, 177, "line 0"}, {100, 77, "line 100"}, {177, 0, "line 177"}, {500, 0, "line 177"}};
    // The thumb position is the index of the line wanted at the top, so the offset is 177 - 100 =
    // 77 for thumb 100. A position past the end, such as 500, is held at the live view.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.thumb);
        // The position travels in the low word of the LParam, so it must fit in 16 bits.
        plat::postMessage(s->terminalWindow, plat::wm::vScroll, plat::sb::thumbPosition,
                          plat::LParam(plat::makeLong(uint16_t(c.thumb), 0)));
        plat::harness::pumpPending();
        EXPECT_EQ(s->viewOffset, c.offset);
        EXPECT_EQ(WindowRow(s.get(), 0), c.topRow);
        EXPECT_EQ(VerticalThumb(s.get()), 177 - c.offset);
    }
    // The last case left the view live. Had the tracking been acted on, position 3 would have
    // given an offset of 174.
    plat::postMessage(s->terminalWindow, plat::wm::vScroll, plat::sb::thumbTrack, plat::LParam(3));
    plat::harness::pumpPending();
    EXPECT_EQ(s->viewOffset, 0) << "tracking alone moves nothing";
}

TEST(ScrollBar, OutputArrivingKeepsTheThumbAtTheLiveEnd) {
    SessionPtr s = termtest::WindowedTerminal(kTerminalVt100, 24, 80);
    FeedLines(s.get(), 60);
    int low = 0, high = 0;
    plat::getScrollRange(s->terminalWindow, plat::ScrollBar::Vertical, low, high);
    // The 60 lines push 37 into the scroll-back; the range has to grow with them and the thumb has
    // to move to its new end.
    EXPECT_EQ(VerticalThumb(s.get()), high);
    EXPECT_EQ(high, s->scrollbackCount);
}

// The caret's rectangle in the window: the pixels that change when it is hidden.
plat::Rect CaretPixels(Session* s) {
    // A show request does not override the host's hiding or a cursor out of view. In those cases
    // both pictures are equal and the result is an empty rectangle.
    CARETSUPPORT(caret_op::show, s, 0, 0, 0);
    const Image shown = plat::harness::grabWindow(s->terminalWindow);
    CARETSUPPORT(caret_op::hide, s, 0, 0, 0);
    const Image hidden = plat::harness::grabWindow(s->terminalWindow);
    CARETSUPPORT(caret_op::show, s, 0, 0, 0);
    // The box starts inside out, so the first differing pixel sets all four edges. A right edge
    // still at -1 means that no pixel differed.
    plat::Rect box{1 << 20, 1 << 20, -1, -1};
    for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x)
            if (shown.at(x, y) != hidden.at(x, y)) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                // Right and bottom are exclusive: a single pixel at x = 5 gives the edges 5 and 6,
                // a width of 1.
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
    return box.right < 0 ? plat::Rect{} : box;
}

void RecreateCaret(Session* s, int16_t type) {
    // The type is stored before the caret is made again, so that the new caret is built from it. A
    // Windows caret starts out hidden, hence the show at the end.
    s->terminalSettings.caretType = type;
    CARETSUPPORT(caret_op::destroy, s, 0, 0, 0);
    CARETSUPPORT(caret_op::create, s, 0, 0, 0);
    CARETSUPPORT(caret_op::show, s, 0, 0, 0);
}

TEST(Caret, SitsOnTheCursorInTheChosenShape) {
    SessionPtr s = termtest::WindowedTerminal(kTerminalVt100, 24, 80);
    termtest::Feed(s.get(), "\x1b[3;5H");
    // Row 3, column 5 is row 2, column 4 counted from 0, and the text starts half a character in
    // from the left edge. With characters of 8 by 16 pixels that gives left = 4 + 32 = 36 and top
    // = 32.
    const int w = s->charWidth, h = s->lineHeight, left = w / 2 + 4 * w, top = 2 * h;
    const struct {
        const char* name;
        int16_t type;
        plat::Rect rect;
    } cases[] = {
        {"block", kCaretBlock, {left, top, left + w, top + h}},
        {"underline", kCaretUnderline, {left, top + h - 1, left + w, top + h}},
        {"vertical bar", kCaretBar, {left, top, left + 1, top + h}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecreateCaret(s.get(), c.type);
        EXPECT_EQ(CaretPixels(s.get()), c.rect);
        termtest::Feed(s.get(), "ab");
        EXPECT_EQ(plat::getCaretPos().x, left + 2 * w) << "it follows the cursor";
        // Two backspaces return the cursor to column 5, where the next case expects it.
        termtest::Feed(s.get(), "\b\b");
    }
}

TEST(Caret, HiddenByTheHostStaysHiddenUntilShownAgain) {
    SessionPtr s = termtest::WindowedTerminal(kTerminalVt100, 24, 80);
    RecreateCaret(s.get(), kCaretBlock);
    // The host hides the cursor and then moves it; the move must not bring the caret back either.
    termtest::Feed(s.get(), "\x1b[?25l\x1b[2;2H");
    plat::invalidateRect(s->terminalWindow, nullptr, true);
    plat::harness::pumpPending();
    CARETSUPPORT(caret_op::show, s.get(), 0, 0, 0);
    EXPECT_EQ(CaretPixels(s.get()), plat::Rect{}) << "a repaint does not show it";
    termtest::Feed(s.get(), "\x1b[?25h");
    const int w = s->charWidth, h = s->lineHeight;
    EXPECT_EQ(CaretPixels(s.get()), (plat::Rect{w / 2 + w, h, w / 2 + 2 * w, 2 * h}));
}

TEST(Caret, CreatedWhileHiddenShowsOnceTheHostEnablesIt) {
    SessionPtr s = termtest::WindowedTerminal(kTerminalVt100, 24, 80);
    // The cursor is hidden before the caret exists, so the hidden state has to be kept apart from
    // the caret and outlive its creation.
    termtest::Feed(s.get(), "\x1b[?25l");
    RecreateCaret(s.get(), kCaretBlock);
    termtest::Feed(s.get(), "\x1b[?25h");
    EXPECT_EQ(CaretPixels(s.get()).width(), s->charWidth);
}

TEST(Caret, NotShownWhereTheCursorIsOutOfView) {
    SessionPtr s = termtest::WindowedTerminal(kTerminalVt100, 24, 80);
    RecreateCaret(s.get(), kCaretBlock);
    termtest::Feed(s.get(), "\x1b[?3h");
    plat::moveWindow(s->terminalWindow, 0, 0, s->charWidth * 100, s->lineHeight * 26, true);
    plat::harness::pumpPending();
    termtest::Feed(s.get(), "\x1b[1;3H");
    s->horzScrollPos = 5;
    // The cursor in column 3 lies left of the first visible column, which is column 6.
    EXPECT_EQ(CaretPixels(s.get()), plat::Rect{}) << "scrolled right past the cursor";
    s->horzScrollPos = 0;
    // The lines leave the cursor on the bottom row, and a page back moves that row below the
    // window.
    FeedLines(s.get(), 100);
    TypeKeys(s.get(), {plat::vk::pageUp});
    EXPECT_EQ(CaretPixels(s.get()), plat::Rect{}) << "the view shows the scroll-back";
    TypeKeys(s.get(), {plat::vk::end});
    EXPECT_EQ(CaretPixels(s.get()).width(), s->charWidth);
    termtest::Feed(s.get(), "\x1b[10;1H");
    TypeKeys(s.get(), {plat::vk::up});
    // Row 10 is window row 9 counted from 0 in the live view, and row 10 once the view is one line
    // back.
    EXPECT_EQ(CaretPixels(s.get()).top, 10 * s->lineHeight) << "one line back, the cursor's line is one row lower";
}

TEST(Caret, FocusCreatesItAndLosingTheFocusDestroysIt) {
    SessionPtr s = termtest::WindowedTerminal(kTerminalVt100, 24, 80);
    // The focus is dropped first, so that setting it below is a real change whichever window had
    // it before.
    plat::setFocus(plat::Hwnd::None);
    EXPECT_EQ(s->caretCreated, 0);
    plat::setFocus(s->mainWindow);
    EXPECT_EQ(s->caretCreated, 1);
    EXPECT_EQ(s->caretShown, 1);
    plat::setFocus(plat::Hwnd::None);
    EXPECT_EQ(s->caretCreated, 0);
}

} // namespace
