// Calls given handles that name nothing answer "nothing" and change nothing; none may crash.

#include "platform/caret.h"
#include "platform/eventwait.h"
#include "platform/gdi.h"
#include "platform/memory.h"
#include "platform/messages.h"
#include "platform/paint.h"
#include "platform/queue.h"
#include "platform/scroll_bars.h"
#include "platform/timer.h"
#include "platform/window.h"

#include <gtest/gtest.h>

using namespace plat;

namespace {

// The constants share one number but differ in handle type, so each fits only the parameters of
// its own kind. The tests rely on no live window, drawing context or object having this value.
constexpr Hwnd kNoWindow = Hwnd(54321);
constexpr HDc kNoDc = HDc(54321);
constexpr HGdi kNoObject = HGdi(54321);

TEST(BadHandles, WindowCallsAnswerNothing) {
    initToolkit();
    // The buffer starts as "x", so the empty string expected further down shows that the failed
    // call wrote a terminator rather than leaving the buffer alone.
    char text[8] = "x";
    Rect r{0, 0, 10, 10};
    EXPECT_FALSE(isWindow(kNoWindow));
    EXPECT_FALSE(destroyWindow(kNoWindow));
    EXPECT_FALSE(showWindow(kNoWindow, ShowCommand::Show));
    EXPECT_FALSE(moveWindow(kNoWindow, 0, 0, 1, 1, true));
    EXPECT_EQ(getClientRect(kNoWindow), Rect{});
    EXPECT_EQ(getWindowText(kNoWindow, text, sizeof text), 0);
    EXPECT_STREQ(text, "");
    EXPECT_FALSE(setWindowText(kNoWindow, "t"));
    EXPECT_EQ(getWindowLong(kNoWindow, 0), 0);
    EXPECT_EQ(setWindowLong(kNoWindow, 0, 5), 0);
    EXPECT_FALSE(setProp(kNoWindow, 100, 1));
    EXPECT_EQ(removeProp(kNoWindow, 100), 0);
    EXPECT_EQ(getParent(kNoWindow), Hwnd::None);
    EXPECT_EQ(getFirstChild(kNoWindow), Hwnd::None);
    EXPECT_EQ(getNextSibling(kNoWindow), Hwnd::None);
    EXPECT_FALSE(enableWindow(kNoWindow, false));
    // EXPECT_EQ does not fix which argument is evaluated first, so this comparison counts on the
    // refused call leaving the focus where it was.
    EXPECT_EQ(setFocus(kNoWindow), getFocus());
    EXPECT_EQ(setCapture(kNoWindow), getCapture());
    // This needs a process in which no earlier test has left a capture behind.
    EXPECT_EQ(getCapture(), Hwnd::None);
    EXPECT_EQ(sendMessage(kNoWindow, wm::user, 0, 0), 0);
    EXPECT_FALSE(postMessage(kNoWindow, wm::user, 0, 0));
    EXPECT_EQ(setTimer(kNoWindow, 1, 10), 0u);
    EXPECT_FALSE(killTimer(kNoWindow, 1));
    // The calls without a result can only be shown to return. The getUpdateRect check that follows
    // adds that no update area was recorded for the handle.
    invalidateRect(kNoWindow, &r, true);
    validateRect(kNoWindow, nullptr);
    EXPECT_FALSE(getUpdateRect(kNoWindow, r));
    scrollWindow(kNoWindow, 0, 5, nullptr, nullptr);
    updateWindow(kNoWindow);
    setScrollRange(kNoWindow, ScrollBar::Vertical, 0, 5, true);
    EXPECT_EQ(setScrollPos(kNoWindow, ScrollBar::Vertical, 3, true), 0);
    EXPECT_FALSE(createCaret(kNoWindow, 1, 1));
    EXPECT_EQ(getDc(kNoWindow), HDc::None);
    PaintInfo info;
    EXPECT_EQ(beginPaint(kNoWindow, info), HDc::None);
    // The structure comes from a beginPaint that was refused, so endPaint has to cope with both a
    // bad window and a paint that never began.
    endPaint(kNoWindow, info);
}

TEST(BadHandles, DrawingCallsRefuse) {
    initToolkit();
    Rect r{0, 0, 10, 10};
    TextMetrics tm;
    EXPECT_FALSE(textOut(kNoDc, 0, 0, "abc", 3));
    // The stock brush is a real object, which leaves the bad drawing context as the only ground
    // for refusal.
    EXPECT_FALSE(fillRect(kNoDc, r, getStockObject(StockObject::BlackBrush)));
    EXPECT_FALSE(invertRect(kNoDc, r));
    EXPECT_FALSE(rectangle(kNoDc, 0, 0, 5, 5));
    EXPECT_FALSE(lineTo(kNoDc, 5, 5));
    EXPECT_FALSE(getTextMetrics(kNoDc, tm));
    EXPECT_EQ(getTextExtent(kNoDc, "abc", 3), Size{});
    EXPECT_EQ(selectObject(kNoDc, getStockObject(StockObject::BlackPen)), HGdi::None);
    EXPECT_FALSE(releaseDc(Hwnd::None, kNoDc));
    EXPECT_FALSE(deleteObject(kNoObject));
    EXPECT_EQ(getBitmapSize(kNoObject), Size{});
    EXPECT_EQ(createBitmap(0, 5, nullptr), HGdi::None);
    // From here the screen context is valid, so each refusal must come from the other argument: an
    // unknown object, null text, a negative length, or a saved state that was never saved.
    HDc screen = getDc(Hwnd::None);
    EXPECT_EQ(selectObject(screen, kNoObject), HGdi::None);
    EXPECT_FALSE(fillRect(screen, r, kNoObject));
    EXPECT_FALSE(textOut(screen, 0, 0, nullptr, 3));
    EXPECT_FALSE(textOut(screen, 0, 0, "abc", -1));
    EXPECT_FALSE(restoreDc(screen, 3));
    EXPECT_FALSE(bitBlt(screen, 0, 0, 5, 5, kNoDc, 0, 0, RasterOp::SrcCopy));
    // A memory context is live but has nothing to draw on until a bitmap is selected, so even a
    // good rectangle and brush are refused.
    HDc memory = createCompatibleDc(screen);
    EXPECT_FALSE(fillRect(memory, r, getStockObject(StockObject::BlackBrush))) << "no bitmap selected yet";
    HGdi bitmap = createCompatibleBitmap(screen, 2, 2);
    EXPECT_EQ(selectObject(screen, bitmap), HGdi::None) << "bitmaps only into memory";
    // Deletion succeeds because the refused selection above left the bitmap selected nowhere.
    EXPECT_TRUE(deleteObject(bitmap));
    deleteDc(memory);
    releaseDc(Hwnd::None, screen);
}

TEST(BadHandles, MemoryCallsRefuse) {
    HGlobal none = HGlobal(54321);
    EXPECT_EQ(globalLock(none), nullptr);
    EXPECT_FALSE(globalUnlock(none));
    EXPECT_EQ(globalSize(none), 0u);
    EXPECT_EQ(globalReAlloc(none, 10, 0), HGlobal::None);
    // Success is reported as HGlobal::None, so getting the same handle back is how globalFree
    // signals failure.
    EXPECT_EQ(globalFree(none), none);
    EXPECT_EQ(globalAlloc(0, 64u * 1024 * 1024), HGlobal::None) << "an absurd size is refused";
}

} // namespace
