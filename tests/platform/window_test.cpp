/*
 * Creates real windows of the recording class and checks both the state the window calls report
 * and the messages they send to the window procedure. A test usually clears the log just before
 * the step it examines, then filters the log by window and message. The handler decides how a
 * window answers when the default answer is not wanted, as in refusing creation or closing.
 * Messages sent directly are in the log as soon as the call returns, while input imitated through
 * the harness is followed by drain before the log is read.
 */
#include "recording_window.h"

#include "platform/scroll_bars.h"
#include "platform/system.h"
#include "platform/testing.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace plat;
using namespace testwin;

namespace {

class Windows : public RecordingTest {};

TEST_F(Windows, CreationSendsCreateSizeAndMoveWithTheCreateParameter) {
    LParam seenParam = 0;
    // Only looks at the message: returning false lets defWindowProc answer, so creation goes on.
    // The capture refers to a local, and the window is destroyed before that local goes away.
    handler() = [&](Hwnd, uint16_t m, WParam, LParam lp, LResult*) {
        if (m == wm::create) seenParam = reinterpret_cast<const CreateStruct*>(lp)->createParam;
        return false;
    };
    Hwnd h = createWindow(kClass, "t", ws::overlappedWindow, 5, 6, 300, 200, Hwnd::None, 0, HInstance{1}, 1234);
    ASSERT_NE(h, Hwnd::None);
    EXPECT_EQ(seenParam, 1234);
    ASSERT_GE(received().size(), 3u);
    EXPECT_EQ(received()[0].message, wm::create);
    auto sizes = receivedOf(h, wm::size);
    ASSERT_EQ(sizes.size(), 1u);
    Rect client = getClientRect(h);
    // Width goes in the low word and height in the high word: 300 by 200 gives 200 * 65536 + 300 =
    // 13107500. The client has the full size passed to createWindow, so for this top-level style
    // the frame is not taken out of it.
    EXPECT_EQ(sizes[0].lParam, LParam(makeLong(uint16_t(client.width()), uint16_t(client.height()))));
    EXPECT_EQ(client, (Rect{0, 0, 300, 200}));
    EXPECT_FALSE(isWindowVisible(h));
    destroyWindow(h);
}

TEST_F(Windows, CreateAnswerMinusOneFailsTheCreation) {
    handler() = [](Hwnd, uint16_t m, WParam, LParam, LResult* r) {
        if (m != wm::create) return false;
        *r = -1;
        return true;
    };
    Hwnd h = createWindow(kClass, "t", ws::overlappedWindow, 0, 0, 10, 10, Hwnd::None, 0, HInstance{1});
    EXPECT_EQ(h, Hwnd::None);
}

TEST_F(Windows, DestroyingAWindowInsideItsOwnCreationFailsTheCreation) {
    handler() = [](Hwnd hwnd, uint16_t m, WParam, LParam, LResult*) {
        // The handler still returns false, so the create message itself is not refused. The
        // creation fails because the window no longer exists when the procedure returns.
        if (m == wm::create) destroyWindow(hwnd);
        return false;
    };
    EXPECT_EQ(createWindow(kClass, "t", ws::overlappedWindow, 0, 0, 10, 10, Hwnd::None, 0, HInstance{1}), Hwnd::None);
}

TEST_F(Windows, ChildrenAreDestroyedWithTheirParentParentFirst) {
    // Builds a small tree: a and b under the top window, and aa under a. Siblings are listed in
    // the order they were created.
    TopWindow top;
    Hwnd a = createWindow(kClass, "a", ws::child | ws::visible, 0, 0, 20, 20, top.hwnd, 11, HInstance{1});
    Hwnd b = createWindow(kClass, "b", ws::child | ws::visible, 20, 0, 20, 20, top.hwnd, 12, HInstance{1});
    Hwnd aa = createWindow(kClass, "aa", ws::child, 1, 1, 5, 5, a, 13, HInstance{1});
    EXPECT_EQ(getParent(aa), a);
    EXPECT_EQ(getFirstChild(top.hwnd), a);
    EXPECT_EQ(getNextSibling(a), b);
    EXPECT_EQ(getNextSibling(b), Hwnd::None);
    EXPECT_EQ(getDlgItem(top.hwnd, 12), b);
    // For a child window the argument after the parent is its control id, which getDlgItem looks
    // up among the parent's children.
    EXPECT_EQ(getDlgCtrlId(aa), 13u);
    received().clear();
    destroyWindow(a);
    std::vector<Hwnd> destroyed;
    for (const Received& r : received())
        if (r.message == wm::destroy) destroyed.push_back(r.hwnd);
    // The exact list also shows that neither the top window nor the sibling b received a destroy
    // message.
    EXPECT_EQ(destroyed, (std::vector<Hwnd>{a, aa}));
    EXPECT_FALSE(isWindow(a));
    EXPECT_FALSE(isWindow(aa));
    EXPECT_EQ(getFirstChild(top.hwnd), b);
}

TEST_F(Windows, ChildWithABorderHasAClientInsideIt) {
    TopWindow top;
    Hwnd c = createWindow(kClass, "c", ws::child | ws::border | ws::visible, 10, 10, 50, 40, top.hwnd, 1, HInstance{1});
    // The border takes one pixel on each side, so 50 by 40 leaves 48 by 38. The window rectangle
    // keeps the outer size.
    EXPECT_EQ(getClientRect(c), (Rect{0, 0, 48, 38}));
    Rect outer = getWindowRect(c);
    EXPECT_EQ(outer.width(), 50);
    EXPECT_EQ(outer.height(), 40);
    Point origin = clientToScreen(c, Point{0, 0});
    EXPECT_EQ(origin.x, outer.left + 1);
}

TEST_F(Windows, MoveSendsSizeAndMoveOnlyForChanges) {
    TopWindow top;
    Hwnd c = createWindow(kClass, "c", ws::child | ws::visible, 0, 0, 50, 40, top.hwnd, 1, HInstance{1});
    // Drops the size and move messages of the creation, which would upset the counts below.
    received().clear();
    moveWindow(c, 0, 0, 80, 40, true);
    EXPECT_EQ(receivedOf(c, wm::size).size(), 1u);
    EXPECT_EQ(receivedOf(c, wm::move).size(), 0u);
    // The log is not cleared between the two moves, so the counts add up: the size count stays at
    // 1 from the first call and the move count rises to 1 with this one.
    moveWindow(c, 5, 5, 80, 40, true);
    EXPECT_EQ(receivedOf(c, wm::size).size(), 1u);
    EXPECT_EQ(receivedOf(c, wm::move).size(), 1u);
    EXPECT_EQ(getClientRect(c), (Rect{0, 0, 80, 40}));
}

TEST_F(Windows, ExtraWindowLongHoldsAPointerAndWordsHaveTheirOwnSlot) {
    TopWindow w;
    int object = 0;
    setWindowLong(w.hwnd, 0, reinterpret_cast<LParam>(&object));
    // The class has 6 extra bytes, so a word at 4 just fits. A pointer in a 64-bit build is wider
    // than the four bytes before it, so the word needs storage of its own or it would overwrite
    // part of the pointer.
    setWindowWord(w.hwnd, 4, 0xBEEF);
    EXPECT_EQ(reinterpret_cast<int*>(getWindowLong(w.hwnd, 0)), &object);
    EXPECT_EQ(getWindowWord(w.hwnd, 4), 0xBEEF);
    // A long counts as four bytes for the range check: 4 + 4 = 8 is more than 6. A refused write
    // and a read outside the range both answer 0.
    EXPECT_EQ(setWindowLong(w.hwnd, 4, 1), 0) << "a long at 4 does not fit 6 extra bytes";
    EXPECT_EQ(getWindowLong(w.hwnd, 8), 0);
}

TEST_F(Windows, PropertiesByIntegerKey) {
    TopWindow w;
    // A key that was never set reads as 0, so a stored 0 could not be told from a missing property
    // by this call.
    EXPECT_EQ(getProp(w.hwnd, 100), 0);
    EXPECT_TRUE(setProp(w.hwnd, 100, 77));
    EXPECT_TRUE(setProp(w.hwnd, 101, 88));
    EXPECT_EQ(getProp(w.hwnd, 100), 77);
    // Removal hands back the stored value, and the other key must be left alone.
    EXPECT_EQ(removeProp(w.hwnd, 100), 77);
    EXPECT_EQ(getProp(w.hwnd, 100), 0);
    EXPECT_EQ(getProp(w.hwnd, 101), 88);
}

TEST_F(Windows, TextIsCutToTheBuffer) {
    TopWindow w(100, 100, "Ostrapine");
    char buffer[5];
    // One of the five bytes goes to the terminating zero, which the returned length does not
    // count.
    EXPECT_EQ(getWindowText(w.hwnd, buffer, sizeof buffer), 4);
    EXPECT_STREQ(buffer, "Ostr");
    setWindowText(w.hwnd, "Ostrapine - [x]");
    EXPECT_EQ(getWindowTextLength(w.hwnd), 15);
}

TEST_F(Windows, FocusMovesWithKillAndSetFocus) {
    TopWindow top;
    Hwnd a = createWindow(kClass, "a", ws::child | ws::visible, 0, 0, 20, 20, top.hwnd, 1, HInstance{1});
    // Gives the focus a known holder first, so that the next call has a definite previous window
    // to return and to notify.
    setFocus(top.hwnd);
    received().clear();
    EXPECT_EQ(setFocus(a), top.hwnd);
    EXPECT_EQ(getFocus(), a);
    ASSERT_EQ(receivedOf(top.hwnd, wm::killFocus).size(), 1u);
    ASSERT_EQ(receivedOf(a, wm::setFocus).size(), 1u);
    // The wParam of the set-focus message names the window that lost the focus.
    EXPECT_EQ(Hwnd(receivedOf(a, wm::setFocus)[0].wParam), top.hwnd);
    enableWindow(a, false);
    EXPECT_FALSE(isWindowEnabled(a));
    EXPECT_NE(getFocus(), a) << "a disabled window loses the focus";
    // A refused call returns the current holder and changes nothing.
    EXPECT_EQ(setFocus(a), getFocus()) << "and cannot take it";
}

TEST_F(Windows, ShowStatesAndSizeKinds) {
    TopWindow top;
    received().clear();
    showWindow(top.hwnd, ShowCommand::ShowMaximized);
    EXPECT_TRUE(isZoomed(top.hwnd));
    auto sizes = receivedOf(top.hwnd, wm::size);
    ASSERT_FALSE(sizes.empty());
    // Takes the last size message, since one change of state may send several.
    EXPECT_EQ(sizes.back().wParam, sizekind::maximized);
    showWindow(top.hwnd, ShowCommand::ShowMinimized);
    EXPECT_TRUE(isIconic(top.hwnd));
    EXPECT_FALSE(isZoomed(top.hwnd));
    showWindow(top.hwnd, ShowCommand::Restore);
    EXPECT_FALSE(isIconic(top.hwnd));
    showWindow(top.hwnd, ShowCommand::Hide);
    EXPECT_FALSE(isWindowVisible(top.hwnd));
}

TEST_F(Windows, CloseFromTheDesktopBecomesASystemCommand) {
    TopWindow top;
    drain();
    received().clear();
    // Returning true ends the handling with result 0, so defWindowProc never sees the close and
    // does not destroy the window. The window's destructor is not hindered, because it calls
    // destroyWindow directly.
    handler() = [](Hwnd, uint16_t m, WParam, LParam, LResult*) { return m == wm::close; }; // refuse to close
    // The handler lets the system command through, and defWindowProc turns it into the single
    // wm::close counted below.
    postMessage(top.hwnd, wm::sysCommand, sc::close, 0);
    drain();
    EXPECT_EQ(receivedOf(top.hwnd, wm::close).size(), 1u);
    EXPECT_TRUE(isWindow(top.hwnd)) << "the window procedure decided";
}

TEST_F(Windows, TheDesktopsCloseSizeAndMinimiseArriveAsMessages) {
    registerOnce();
    // Uses a bare handle instead of TopWindow because the last step of the test is meant to
    // destroy the window.
    Hwnd h =
        createWindow(kClass, "t", ws::overlappedWindow | ws::visible, 10, 10, 200, 150, Hwnd::None, 0, HInstance{1});
    drain();
    received().clear();
    harness::resizeFromDesktop(h, 300, 180);
    drain();
    auto sizes = receivedOf(h, wm::size);
    ASSERT_FALSE(sizes.empty());
    Rect client = getClientRect(h);
    EXPECT_EQ(sizes.back().lParam, LParam(makeLong(uint16_t(client.width()), uint16_t(client.height()))));
    EXPECT_EQ(getWindowRect(h).width(), 300);
    harness::minimizeFromDesktop(h);
    drain();
    EXPECT_TRUE(isIconic(h));
    EXPECT_EQ(receivedOf(h, wm::size).back().wParam, sizekind::minimized);
    received().clear();
    // Draining delivers the system command, whose default handling leads to wm::close and from
    // there to destruction, so the handle is dead once drain returns.
    harness::closeFromDesktop(h);
    drain();
    auto commands = receivedOf(h, wm::sysCommand);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, sc::close);
    EXPECT_FALSE(isWindow(h)) << "the default answer to close destroys the window";
}

TEST_F(Windows, ScrollBarsTakeClientRoomAndMoveOnlyWhenTold) {
    TopWindow top;
    Hwnd t = createWindow(kClass, "t", ws::child | ws::visible | ws::border | ws::vScroll | ws::hScroll, 0, 0, 200, 100,
                          top.hwnd, 0, HInstance{1});
    int e = getSystemMetrics(SystemMetric::CxVScroll);
    // The border takes 2 pixels and each bar its own thickness. With a thickness of 16, for
    // example, the client would be 182 by 82.
    EXPECT_EQ(getClientRect(t), (Rect{0, 0, 200 - 2 - e, 100 - 2 - e}));
    setScrollRange(t, ScrollBar::Vertical, 0, 10, false);
    setScrollPos(t, ScrollBar::Vertical, 4, true);
    drain();
    received().clear();
    // Index 1 selects the vertical bar in the harness calls, as the wm::vScroll messages below
    // show.
    harness::useScrollBar(t, 1, sb::lineDown);
    harness::useScrollBar(t, 1, sb::pageUp);
    drain();
    auto requests = receivedOf(t, wm::vScroll);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].wParam, sb::lineDown);
    EXPECT_EQ(requests[1].wParam, sb::pageUp);
    // The bar only reports requests. Neither lineDown nor pageUp moves the thumb from 4 until
    // setScrollPos is called.
    EXPECT_EQ(harness::scrollBarThumb(t, 1), 4) << "the thumb waits for the window to set it";
    setScrollPos(t, ScrollBar::Vertical, 5, true);
    EXPECT_EQ(harness::scrollBarThumb(t, 1), 5);
    EXPECT_EQ(getScrollPos(t, ScrollBar::Vertical), 5);
    setScrollRange(t, ScrollBar::Horizontal, 0, 0, false);
    // Without the horizontal bar only the border is left to subtract, so the bottom is 98.
    EXPECT_EQ(getClientRect(t).bottom, 100 - 2) << "an empty range hides the bar";
}

TEST_F(Windows, ClassesAreUniqueAndNeedAProcedure) {
    WindowClass wc;
    // Differs from the registered recording class only in case, so it counts as a duplicate.
    wc.name = "testrecorder";
    wc.proc = recordingProc;
    EXPECT_FALSE(registerClass(wc)) << "names match case-insensitively";
    // A fresh name, so that the null procedure is the only reason left to refuse the class.
    wc.name = "NoProc";
    wc.proc = nullptr;
    EXPECT_FALSE(registerClass(wc));
    EXPECT_EQ(createWindow("NoSuchClass", "", 0, 0, 0, 1, 1, Hwnd::None, 0, HInstance{1}), Hwnd::None);
}

TEST_F(Windows, CaptureSendsTheMouseToTheHolder) {
    TopWindow top;
    // Returns the previous holder, and None shows that no window held the mouse before.
    EXPECT_EQ(setCapture(top.hwnd), Hwnd::None);
    EXPECT_EQ(getCapture(), top.hwnd);
    releaseCapture();
    EXPECT_EQ(getCapture(), Hwnd::None);
}

} // namespace
