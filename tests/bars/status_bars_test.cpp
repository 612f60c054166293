// The status bar and its information bar: texts replaced without traces, panes of fixed
// width flush with the right end.

#include "bar_host.h"

#include "common/program_messages.h"
#include "platform/queue.h"
#include "platform/resources.h"

#include "platform/gdi.h"
#include "platform/paint.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// InfoBar.AsWideAsItsPanesAndFlushRight repeats these four texts to work out the expected width,
// so a change here must be made there too.
constexpr plat::StringResource kSamples[] = {
    {2502, "00-00 HRS."}, {2504, "COM1:19200,N,8,1"}, {2512, "Holding"}, {2586, "Recording"}};
// The comma expression registers the strings during static initialisation and yields true, so they
// exist before the first test builds its panes.
const bool kRegistered = (plat::registerStrings(plat::HInstance{7}, kSamples), true);

plat::LParam StringOf(unsigned id) { return bartest::Pack(7, int(id)); }

// A host window with a status bar and, inside that, an information bar of four panes, numbered 0
// to 3. The constructor ends with a layout, so a test starts with both bars already placed.
struct Bars {
    bartest::Host host;
    plat::Hwnd status, info;
    Bars() {
        status = CREATESTATUSBAR(host.window);
        info = CREATEINFOBAR(status);
        for (unsigned sample : {2502u, 2504u, 2586u, 2512u}) plat::sendMessage(info, um::insert, 0, StringOf(sample));
        LayOut(host.width(), 400);
    }
    // The status bar is laid out first because the information bar is its child and is placed
    // against it. The result is the status bar's own answer, its height or 0 when minimised; the
    // information bar's answer is dropped.
    int LayOut(int width, int height, plat::WParam kind = plat::sizekind::restored) {
        const int h = int(plat::sendMessage(status, um::layout, kind, bartest::Pack(width, height)));
        plat::sendMessage(info, um::layout, kind, bartest::Pack(width, height));
        plat::harness::pumpPending();
        return h;
    }
    // Both corners are in screen coordinates, so their difference is the window's outer corner
    // measured from the parent's client area.
    plat::Point InParent(plat::Hwnd w, plat::Hwnd parent) const {
        const plat::Rect r = plat::getWindowRect(w);
        const plat::Point origin = plat::clientToScreen(parent, {0, 0});
        return {r.left - origin.x, r.top - origin.y};
    }
};

TEST(StatusBar, ShorterTextLeavesNoTraceOfTheLonger) {
    Bars b;
    const char* longer = "Waiting for Answer... and a good deal more";
    plat::sendMessage(b.status, um::showText, 0, reinterpret_cast<plat::LParam>(longer));
    plat::sendMessage(b.status, um::showText, 0, reinterpret_cast<plat::LParam>("OK"));
    const plat::harness::Image replaced = plat::harness::grabWindow(b.status);
    // A second bar that never held the longer text serves as the reference, so a single leftover
    // pixel makes the images differ.
    Bars fresh;
    plat::sendMessage(fresh.status, um::showText, 0, reinterpret_cast<plat::LParam>("OK"));
    EXPECT_EQ(replaced.pixels, plat::harness::grabWindow(fresh.status).pixels);
    char text[64];
    plat::getWindowText(b.status, text, sizeof text);
    EXPECT_STREQ(text, "OK");
}

TEST(StatusBar, ATextLongerThanTheRecordIsCut) {
    Bars b;
    // The 300 characters must stay more than the record can hold; what is kept is one less than
    // kStatusTextBytes, the last byte being the NUL's.
    const std::string huge(300, 'x');
    plat::sendMessage(b.status, um::showText, 0, reinterpret_cast<plat::LParam>(huge.c_str()));
    EXPECT_EQ(plat::getWindowTextLength(b.status), kStatusTextBytes - 1);
}

TEST(StatusBar, SitsAtTheBottomAndIgnoresMinimising) {
    Bars b;
    const int barHeight = Library().barHeight;
    EXPECT_EQ(b.LayOut(500, 300), barHeight);
    EXPECT_EQ(b.InParent(b.status, b.host.window).y, 300 - barHeight);
    // A minimised layout must answer 0 and move nothing. The 100 by 50 passed with it would show
    // up in the checks below, which still expect the place from height 300 and the width from 500,
    // plus 2.
    EXPECT_EQ(b.LayOut(100, 50, plat::sizekind::minimized), 0);
    EXPECT_EQ(b.InParent(b.status, b.host.window).y, 300 - barHeight);
    EXPECT_EQ(plat::getWindowRect(b.status).width(), 502);
}

// Measures with the library's own bar font on a screen device context. The old font is selected
// back before the context is released, so the shared font is not left selected in it.
int TextWidth(const char* text) {
    const plat::HDc dc = plat::getDc(plat::Hwnd::None);
    const plat::HGdi old = plat::selectObject(dc, Library().barFont);
    const int width = plat::getTextExtent(dc, text, int(std::strlen(text))).cx;
    plat::selectObject(dc, old);
    plat::releaseDc(plat::Hwnd::None, dc);
    return width;
}

TEST(InfoBar, AsWideAsItsPanesAndFlushRight) {
    Bars b;
    const int a = Library().barCharWidth;
    // The bar takes one character width plus 2, and each pane its sample's width plus a character
    // width on both sides. With a character width of 8, a sample 70 wide adds 86.
    int expected = a + 2;
    for (const char* sample : {"00-00 HRS.", "COM1:19200,N,8,1", "Recording", "Holding"})
        expected += a + TextWidth(sample) + a;
    for (int w : {500, 700}) {
        SCOPED_TRACE(w);
        b.LayOut(w, 300);
        EXPECT_EQ(plat::getWindowRect(b.info).width(), expected);
        // Left edge plus width must equal the parent's width, so from 500 to 700 the bar moves
        // right by 200 without growing.
        EXPECT_EQ(b.InParent(b.info, b.status).x + expected, w);
    }
}

TEST(InfoBar, PaneWidthsNeverChange) {
    Bars b;
    const int before = plat::getWindowRect(b.info).width();
    const std::string wide(40, 'W');
    // Neither a text far wider than the sample nor another string may resize a pane, and messages
    // for pane 9 must be ignored. The layout that follows would bring out any width worked out
    // afresh.
    plat::sendMessage(b.info, um::showText, 1, reinterpret_cast<plat::LParam>(wide.c_str()));
    plat::sendMessage(b.info, um::showString, 2, StringOf(2502));
    plat::sendMessage(b.info, um::clearPane, 9, 0); // no such pane
    plat::sendMessage(b.info, um::showText, 9, reinterpret_cast<plat::LParam>("x"));
    b.LayOut(b.host.width(), 400);
    EXPECT_EQ(plat::getWindowRect(b.info).width(), before);
}

} // namespace
