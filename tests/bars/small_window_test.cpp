// A main window too small for its bars: the terminal gets no height, and the status bar
// stays in sight at the foot, above the bars that reach down over its place.

#include "../support/in_process_program.h"

#include "app/main_bars.h"
#include "app/mainwindow.h"
#include "platform/window.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(SmallWindow, TheStatusBarStaysInSightAboveTheBarsThatReachIntoIt) {
    InProcessProgram program;
    ASSERT_TRUE(program.started());
    Session* s = program.session();
    for (int16_t& shown : s->barsShown) shown = 1;
    ShowBarsAsStored(s);
    plat::showWindow(s->mainWindow, plat::ShowCommand::ShowNormal);
    plat::harness::resizeFromDesktop(s->mainWindow, 260, 200);
    plat::harness::pumpPending();
    ASSERT_GT(plat::getWindowRect(s->funcKeyBar).bottom, plat::getWindowRect(s->statusBar).top)
        << "the bars above reach into the status bar's place";

    // What the main window shows where the status bar lies is the status bar itself.
    const plat::harness::Image window = plat::harness::grabWindow(s->mainWindow);
    const plat::harness::Image bar = plat::harness::grabWindow(s->statusBar);
    const plat::Point origin = plat::clientToScreen(s->mainWindow, {0, 0});
    const plat::Point at = plat::clientToScreen(s->statusBar, {0, 0});
    const int left = at.x - origin.x, top = at.y - origin.y;
    ASSERT_GT(bar.width, 0);
    int differing = 0;
    for (int y = 0; y < bar.height && top + y < window.height; ++y)
        for (int x = 0; x < bar.width && left + x < window.width; ++x)
            if (left + x >= 0 && window.at(left + x, top + y) != bar.at(x, y)) ++differing;
    EXPECT_EQ(differing, 0);
}

} // namespace
