/*
 * Checks how windows become invalid and get painted, and that drawing, scrolling, text and the
 * caret leave the right pixels. Queue tests take messages one at a time with peekMessage, since
 * the order and absence of paint messages is the point. Pixel tests drain the queue, draw through
 * a context obtained outside painting, let the toolkit's events run, and read a grabbed image.
 * Tests that look at the update area after scrolling set up or clear that area first, because
 * scrolling both moves it and adds to it.
 */
#include "recording_window.h"

#include "platform/caret.h"
#include "platform/gdi.h"
#include "platform/testing.h"

#include <gtest/gtest.h>

using namespace plat;
using namespace testwin;

namespace {

constexpr uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF;

class Paint : public RecordingTest {};

// Draws at once, without a paint message. The brush is passed straight to fillRect and never
// selected, so it can be deleted right after use.
void fill(Hwnd hwnd, const Rect& r, ColorRef color) {
    HDc dc = getDc(hwnd);
    HGdi brush = createSolidBrush(color);
    fillRect(dc, r, brush);
    releaseDc(hwnd, dc);
    deleteObject(brush);
}

// Lets the toolkit put what was drawn on the screen.
void showOnScreen() {
    for (int i = 0; i < 5; ++i) processToolkitEvents(2);
}

TEST_F(Paint, PaintComesOnlyWhenNothingElseIsQueuedAndOnlyForInvalidWindows) {
    TopWindow a, b;
    drain();
    received().clear();
    // The window is invalidated before the message is posted, so a queue working purely in order
    // of arrival would hand out the paint first.
    invalidateRect(a.hwnd, nullptr, false);
    postMessage(b.hwnd, wm::user, 0, 0);
    Message msg;
    ASSERT_TRUE(peekMessage(msg, PeekMode::Remove));
    EXPECT_EQ(msg.message, wm::user) << "posted messages before paint";
    ASSERT_TRUE(peekMessage(msg, PeekMode::Remove));
    EXPECT_EQ(msg.message, wm::paint);
    EXPECT_EQ(msg.hwnd, a.hwnd) << "only the invalid window";
    dispatchMessage(msg); // the default procedure validates
    EXPECT_FALSE(peekMessage(msg, PeekMode::NoRemove)) << "a valid window gets no paint";
}

TEST_F(Paint, UnvalidatedWindowIsAskedAgainButValidatedOneIsNot) {
    TopWindow w;
    drain();
    invalidateRect(w.hwnd, nullptr, false);
    Message msg;
    ASSERT_TRUE(peekMessage(msg, PeekMode::Remove));
    EXPECT_EQ(msg.message, wm::paint);
    // Taking a paint message does not make the window valid. As long as an invalid area remains,
    // the queue produces another one, so a window that never validates is asked without end.
    ASSERT_TRUE(peekMessage(msg, PeekMode::Remove)) << "still invalid: paint again";
    EXPECT_EQ(msg.message, wm::paint);
    validateRect(w.hwnd, nullptr);
    EXPECT_FALSE(peekMessage(msg, PeekMode::NoRemove));
}

TEST_F(Paint, BeginPaintGivesTheInvalidAreaAndErasesWhenAsked) {
    TopWindow w;
    drain();
    received().clear();
    Rect r{10, 20, 30, 40};
    invalidateRect(w.hwnd, &r, true);
    Rect update;
    ASSERT_TRUE(getUpdateRect(w.hwnd, update));
    EXPECT_EQ(update, r);
    PaintInfo info;
    // beginPaint hands over the invalid rectangle and, because invalidateRect asked for erasing,
    // sends the erase message itself. The window is valid again once endPaint has run.
    HDc dc = beginPaint(w.hwnd, info);
    EXPECT_NE(dc, HDc::None);
    EXPECT_EQ(info.paint, r);
    EXPECT_EQ(receivedOf(w.hwnd, wm::eraseBackground).size(), 1u);
    EXPECT_TRUE(info.erase) << "the class has no brush, so the background is left to the window";
    endPaint(w.hwnd, info);
    EXPECT_FALSE(getUpdateRect(w.hwnd, update));
}

TEST_F(Paint, DrawingOutsidePaintReachesTheScreen) {
    TopWindow w;
    drain();
    fill(w.hwnd, Rect{0, 0, 50, 50}, rgb(255, 0, 0));
    showOnScreen();
    harness::Image shot = harness::grabWindow(w.hwnd);
    // The point (50, 50) is read below, so the image has to be wider than 50 pixels for that check
    // to mean anything.
    ASSERT_GT(shot.width, 50);
    EXPECT_EQ(shot.at(10, 10), kRed);
    EXPECT_EQ(shot.at(49, 49), kRed);
    EXPECT_NE(shot.at(50, 50), kRed) << "right and bottom are exclusive";
    Message msg;
    EXPECT_FALSE(peekMessage(msg, PeekMode::NoRemove)) << "drawing invalidates nothing";
}

TEST_F(Paint, DrawingPersistsAcrossHideAndShow) {
    TopWindow w;
    drain();
    fill(w.hwnd, Rect{0, 0, 20, 20}, rgb(0, 0, 255));
    // Nothing is redrawn between hiding and showing, so the blue pixel can only come from contents
    // that were kept while the window was hidden.
    showWindow(w.hwnd, ShowCommand::Hide);
    showWindow(w.hwnd, ShowCommand::ShowNormal);
    showOnScreen();
    EXPECT_EQ(harness::grabWindow(w.hwnd).at(5, 5), kBlue);
}

TEST_F(Paint, ScrollMovesPixelsAndInvalidatesTheUncoveredStrip) {
    TopWindow w(200, 120);
    drain();
    Rect client = getClientRect(w.hwnd);
    fill(w.hwnd, client, rgb(255, 255, 255));
    fill(w.hwnd, Rect{0, 40, client.right, 50}, rgb(255, 0, 0)); // a red band at rows 40..49
    // Clears whatever is invalid so far, so the update area checked at the end comes from the
    // scroll alone.
    validateRect(w.hwnd, nullptr);
    scrollWindow(w.hwnd, 0, -20, nullptr, nullptr); // up by 20
    showOnScreen();
    harness::Image shot = harness::grabWindow(w.hwnd);
    EXPECT_EQ(shot.at(5, 25), kRed) << "the band moved up to rows 20..29";
    // Row 45 was inside the old band. After the move up by 20 it holds what was in row 65, which
    // is white.
    EXPECT_EQ(shot.at(5, 45), kWhite);
    Rect update;
    ASSERT_TRUE(getUpdateRect(w.hwnd, update));
    // Moving up uncovers the last 20 rows of the client area, and these alone become invalid.
    EXPECT_EQ(update, (Rect{0, client.bottom - 20, client.right, client.bottom}));
}

TEST_F(Paint, ScrollInsideARectangleMovesItsInvalidAreaToo) {
    TopWindow w(200, 120);
    drain();
    Rect band{0, 60, 100, 70};
    invalidateRect(w.hwnd, &band, false);
    Rect area{0, 0, 100, 100};
    scrollWindow(w.hwnd, 0, 10, &area, &area); // down by 10 inside area
    Rect update;
    ASSERT_TRUE(getUpdateRect(w.hwnd, update));
    // The pending band from 60 to 70 moves down with the contents to 70 to 80, and the rows from 0
    // to 10 are uncovered. The update area is reported as one rectangle around both, hence 0 to
    // 80.
    EXPECT_EQ(update, (Rect{0, 0, 100, 80})) << "uncovered 0..10 plus the moved band 70..80";
}

TEST_F(Paint, OpaqueAndTransparentText) {
    TopWindow w;
    drain();
    Rect client = getClientRect(w.hwnd);
    fill(w.hwnd, client, rgb(255, 0, 0));
    FontSpec spec;
    std::snprintf(spec.faceName, sizeof spec.faceName, "Terminal");
    spec.height = 16;
    HGdi font = createFont(spec);
    HDc dc = getDc(w.hwnd);
    HGdi old = selectObject(dc, font);
    setTextColor(dc, rgb(0, 0, 0));
    setBkColor(dc, rgb(0, 0, 255));
    setBkMode(dc, BkMode::Opaque);
    // Spaces have no strokes, so any colour seen in these cells comes from the background mode and
    // not from the letters.
    textOut(dc, 0, 0, "  ", 2);
    setBkMode(dc, BkMode::Transparent);
    // Starting at row 40 keeps this line clear of the first one, whose cells end at row 15 with a
    // font 16 high.
    textOut(dc, 0, 40, "  ", 2);
    TextMetrics tm;
    getTextMetrics(dc, tm);
    selectObject(dc, old);
    releaseDc(w.hwnd, dc);
    EXPECT_TRUE(deleteObject(font));
    showOnScreen();
    harness::Image shot = harness::grabWindow(w.hwnd);
    EXPECT_EQ(shot.at(1, 1), kBlue) << "opaque text fills its cells with the background colour";
    EXPECT_EQ(shot.at(1, 41), kRed) << "transparent text leaves the background";
    // Two cells cover x from 0 to twice the width less one, so this point lies just to the right
    // of them.
    EXPECT_EQ(shot.at(tm.aveCharWidth * 2 + 1, 1), kRed) << "the fill covers the cells only";
}

} // namespace

namespace {

// The caret starts hidden and hides are counted: after two hides, one show still leaves it hidden
// and only the second brings it back.
TEST_F(Paint, CaretLiesOverThePixelsWithoutChangingThem) {
    TopWindow w;
    drain();
    fill(w.hwnd, getClientRect(w.hwnd), rgb(255, 255, 255));
    ASSERT_TRUE(createCaret(w.hwnd, 8, 16));
    // An 8 by 16 caret here covers columns 10 to 17 and rows 10 to 25, so the point (12, 12) read
    // below lies inside it.
    setCaretPos(10, 10);
    showOnScreen();
    EXPECT_EQ(harness::grabWindow(w.hwnd).at(12, 12), kWhite) << "a new caret is hidden";
    showCaret(w.hwnd);
    showOnScreen();
    EXPECT_EQ(harness::grabWindow(w.hwnd).at(12, 12), 0xFF000000u) << "shown: inverted over white";
    hideCaret(w.hwnd);
    hideCaret(w.hwnd);
    showCaret(w.hwnd);
    showOnScreen();
    EXPECT_EQ(harness::grabWindow(w.hwnd).at(12, 12), kWhite) << "hides nest";
    showCaret(w.hwnd);
    // The caret is showing while the contents move up by 5. Had its inverted pixels been part of
    // them, the dark pixel from (12, 12) would now be at (12, 7), which must be white.
    scrollWindow(w.hwnd, 0, -5, nullptr, nullptr);
    hideCaret(w.hwnd);
    showOnScreen();
    EXPECT_EQ(harness::grabWindow(w.hwnd).at(12, 7), kWhite) << "the caret never went into the pixels";
    EXPECT_TRUE(destroyCaret());
}

} // namespace

namespace {

TEST_F(Paint, AMinimisedWindowIsItsIconAndPaintsItWithAClassIcon) {
    TopWindow w;
    drain();
    showWindow(w.hwnd, ShowCommand::ShowMinimized);
    // A minimised window has the icon's 32 by 32 area as its client area, whatever size it had
    // before.
    EXPECT_EQ(getClientRect(w.hwnd), (Rect{0, 0, 32, 32}));
    Message msg;
    ASSERT_TRUE(peekMessage(msg, PeekMode::Remove));
    EXPECT_EQ(msg.message, wm::paint) << "without a class icon the window paints its icon itself";
    dispatchMessage(msg);

    std::vector<uint32_t> pixels(32 * 32, 0xFF00FF00);
    ASSERT_TRUE(addIconResource(HInstance{1}, 4242, nullptr, 32, 32, pixels.data()));
    HIcon icon = loadIcon(HInstance{1}, 4242);
    // The old icon is kept because the setting belongs to the window class; it is put back before
    // the new icon is destroyed, so that the class is not left with a dead handle.
    HIcon old = setClassIcon(w.hwnd, icon);
    // The earlier paint has already made the window valid, so without this call no further message
    // would come.
    invalidateRect(w.hwnd, nullptr, false);
    ASSERT_TRUE(peekMessage(msg, PeekMode::Remove));
    EXPECT_EQ(msg.message, wm::paintIcon);
    dispatchMessage(msg);
    EXPECT_FALSE(peekMessage(msg, PeekMode::NoRemove)) << "the default answer validates";
    setClassIcon(w.hwnd, old);
    destroyIcon(icon);
    showWindow(w.hwnd, ShowCommand::Restore);
    EXPECT_EQ(getClientRect(w.hwnd).right, 200) << "restored, the client is the window's again";
}

} // namespace

namespace {

TEST_F(Paint, ScrollMovesPixelsEveryWay) {
    // Each expected position is the start (50, 50) plus the distance scrolled: the diagonal case
    // gives 50 + 5 = 55 and 50 + 7 = 57.
    struct Case {
        const char* name;
        int dx, dy;
        int x, y; // where the marker at (50, 50) lands
    } cases[] = {{"up", 0, -16, 50, 34},
                 {"down", 0, 16, 50, 66},
                 {"left", -8, 0, 42, 50},
                 {"right", 8, 0, 58, 50},
                 {"diagonal", 5, 7, 55, 57}};
    TopWindow w(200, 120);
    drain();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The window serves for all the cases, so it is whitened each time to remove the marker of
        // the previous one.
        fill(w.hwnd, getClientRect(w.hwnd), rgb(255, 255, 255));
        fill(w.hwnd, Rect{50, 50, 51, 51}, rgb(255, 0, 0));
        scrollWindow(w.hwnd, c.dx, c.dy, nullptr, nullptr);
        // Validates the uncovered strip before events run, so no paint message is due while the
        // result is brought to the screen.
        validateRect(w.hwnd, nullptr);
        showOnScreen();
        harness::Image shot = harness::grabWindow(w.hwnd);
        EXPECT_EQ(shot.at(c.x, c.y), kRed);
        // A scroll that copied the marker without overwriting its old place would leave red here.
        // When moving up by 16, for example, this point receives the white pixel from (50, 66).
        EXPECT_EQ(shot.at(50, 50), kWhite);
    }
}

} // namespace
