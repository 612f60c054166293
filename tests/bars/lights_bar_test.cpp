// The lights bar: lamps switched one by one, drawn only where they are, in either set.

#include "bar_host.h"

#include "common/program_messages.h"
#include "platform/gdi.h"
#include "platform/queue.h"
#include "platform/system.h"

#include <gtest/gtest.h>

namespace {

// Tests the lamps by looking at single pixels. Lights creates the bar in a Host, lays it out at y
// 40 and pumps until it is painted; the tests then switch lamps and compare the colour at a lamp's
// middle before and after. The height answered by the layout is kept, since the sampling point
// depends on it.
struct Lights {
    bartest::Host host;
    plat::Hwnd bar;
    int height;
    Lights() {
        bar = CREATELIGHTSBAR(host.window);
        host.session->lightsBar = bar;
        height = int(plat::sendMessage(bar, um::layout, 0, bartest::Pack(host.width(), 40)));
        plat::harness::pumpPending();
    }
    // The middle of lamp n's picture in the bar's client area.
    plat::Point LampCentre(int n) const {
        const int c = Library().systemCharWidth;
        // Lamps are 17 pixels wide and stand five characters apart after a margin of one; 8 is the
        // middle of 17. With characters 8 wide, lamp 1 is sampled at x 16 and lamp 2 at x 73.
        return {c + (n - 1) * (5 * c + 17) + 8, height / 2};
    }
    uint32_t LampPixel(int n) const {
        const plat::Point p = LampCentre(n);
        return plat::harness::grabWindow(bar).at(p.x, p.y);
    }
};

TEST(LightsBar, LayoutPlacesItAndAnswersItsHeight) {
    Lights l;
    EXPECT_GE(l.height, plat::getSystemMetrics(plat::SystemMetric::CyMenu));
    EXPECT_GE(l.height, 17 + 6);
    const plat::Rect r = plat::getWindowRect(l.bar);
    const plat::Point origin = plat::clientToScreen(l.host.window, {0, 0});
    EXPECT_EQ(r.left - origin.x, -1);
    EXPECT_EQ(r.top - origin.y, 40);
    // Two wider than the client area and starting at -1, so the side borders fall just outside it.
    EXPECT_EQ(r.width(), l.host.width() + 2);
    EXPECT_EQ(r.height(), l.height);
}

TEST(LightsBar, OneLampChangesAndOnlyThatOne) {
    Lights l;
    const uint32_t offCd = l.LampPixel(4), offOh = l.LampPixel(5);
    EXPECT_EQ(SETLIGHTS(l.bar, 4, 1), 1);
    EXPECT_NE(l.LampPixel(4), offCd);
    EXPECT_EQ(l.LampPixel(5), offOh);
    // The message does the same as SETLIGHTS; here it puts the lamp out again.
    plat::sendMessage(l.bar, um::setLamp, 4, 0);
    EXPECT_EQ(l.LampPixel(4), offCd);
}

TEST(LightsBar, LampsOutsideOneToTwelveChangeNothing) {
    Lights l;
    const plat::harness::Image before = plat::harness::grabWindow(l.bar);
    // 0 and 13 lie right beside the valid range, while -1 and 255 are far outside it.
    for (int16_t lamp : {0, 13, -1, 255}) {
        SCOPED_TRACE(lamp);
        // The answer is 1 here too, so it does not tell whether a lamp was switched.
        EXPECT_EQ(SETLIGHTS(l.bar, lamp, 1), 1);
        EXPECT_EQ(plat::harness::grabWindow(l.bar).pixels, before.pixels);
    }
}

TEST(LightsBar, MonochromeRedrawsInTheOtherSetKeepingStates) {
    Lights l;
    SETLIGHTS(l.bar, 8, 1);
    const uint32_t colourOn = l.LampPixel(8), colourOff = l.LampPixel(1);
    // The flag only selects the set; REPROCESSLIGHTS makes the bar take it up.
    l.host.session->monochromeLights = 1;
    EXPECT_EQ(REPROCESSLIGHTS(l.host.session.get()), 0);
    plat::harness::pumpPending();
    EXPECT_NE(l.LampPixel(8), colourOn);
    // If the change of set had lost the states, both lamps would look alike.
    EXPECT_NE(l.LampPixel(8), l.LampPixel(1)) << "lamp 8 still on, lamp 1 still off";
    l.host.session->monochromeLights = 0;
    REPROCESSLIGHTS(l.host.session.get());
    plat::harness::pumpPending();
    EXPECT_EQ(l.LampPixel(8), colourOn);
    EXPECT_EQ(l.LampPixel(1), colourOff);
}

} // namespace
