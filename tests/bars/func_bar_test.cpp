// The function-key bar: twelve push buttons whose clicks reach the main window as the
// key's command, rows that wrap with the width, disabled keys.

#include "bar_host.h"

#include "common/program_messages.h"
#include "platform/controls.h"
#include "platform/queue.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace {

// Tests the function-key bar with its full set of keys. Keys makes a Host, a bar and twelve
// buttons F1 to F12 with commands 1225 to 1236, F5 alone being disabled. A test clicks, changes,
// lays out or flashes them, then looks at the Host's log, the focus and the buttons' state.
struct Keys {
    bartest::Host host;
    plat::Hwnd bar;
    Keys() : bar(CREATEFUNCBAR(host.window)) {
        for (int i = 0; i < 12; ++i) {
            char label[8];
            std::snprintf(label, sizeof label, "F%i", i + 1);
            CREATEFUNCBARBUTTON(bar, int16_t(i), label, uint16_t(1225 + i),
                                i == 4 ? kFuncButtonDisabled : kFuncButtonEnabled);
        }
    }
    int LayOut(int width) { return int(plat::sendMessage(bar, um::layout, 0, bartest::Pack(width, 30))); }
    // A button's control id is its command, so key index 2, which is F3, is found as 1227.
    plat::Hwnd Key(int i) const { return plat::getDlgItem(bar, unsigned(1225 + i)); }
};

TEST(FuncBar, ClickingF3SendsItsCommandAndGivesTheFocusBack) {
    Keys k;
    k.LayOut(1000);
    plat::harness::pumpPending();
    plat::harness::click(k.Key(2), 5, 5);
    plat::harness::pumpUntil([] { return !bartest::Commands().empty(); }, 2000);
    EXPECT_EQ(bartest::Commands(), std::vector<plat::WParam>{1227});
    // The click must not leave the focus on the button, or typing would no longer go to the main
    // window.
    EXPECT_EQ(plat::getFocus(), k.host.window);
}

TEST(FuncBar, AKeyWithoutDefinitionIsDisabledAndAnUpdateChangesIt) {
    Keys k;
    EXPECT_FALSE(plat::isWindowEnabled(k.Key(4)));
    CHANGEFUNCBARBUTTON(k.bar, 4, "ignored", 1229, kFuncButtonEnabled);
    EXPECT_TRUE(plat::isWindowEnabled(k.Key(4)));
    char text[8];
    plat::getWindowText(k.Key(4), text, sizeof text);
    EXPECT_STREQ(text, "F5") << "the label stays as inserted";
    CHANGEFUNCBARBUTTON(k.bar, 40, "F41", 1300, kFuncButtonEnabled); // no such button
}

TEST(FuncBar, NarrowingTheWindowWrapsTheKeys) {
    Keys k;
    const int buttonWidth = 7 * Library().systemCharWidth, buttonHeight = Library().systemCharHeight + 6;
    const int oneRow = (buttonHeight + 4) + 2 - 1;
    // The ten spare pixels do not matter: twelve keys fit in one row. Six a row need two rows, and
    // five a row need three, filled 5, 5 and 2.
    EXPECT_EQ(k.LayOut(12 * buttonWidth + 10), oneRow);
    EXPECT_EQ(k.LayOut(6 * buttonWidth), 2 * (buttonHeight + 4) + 2 - 1);
    EXPECT_EQ(k.LayOut(5 * buttonWidth), 3 * (buttonHeight + 4) + 2 - 1);
    EXPECT_EQ(k.LayOut(buttonWidth - 1), oneRow) << "no room for one: one row, nothing placed";
    // A minimised window has no width to wrap to, so the answer is a height of 0.
    EXPECT_EQ(plat::sendMessage(k.bar, um::layout, plat::sizekind::minimized, 0), 0);
}

TEST(FuncBar, AFlashPressesWithoutAClick) {
    Keys k;
    k.LayOut(1000);
    plat::sendMessage(k.bar, um::flash, 2, 0);
    // Bit 4 of the button state is the pushed look. It is set on return from the flash and clears
    // later by itself, hence the wait below.
    EXPECT_EQ(plat::sendMessage(k.Key(2), plat::bm::getState, 0, 0) & 4, 4);
    EXPECT_TRUE(plat::harness::pumpUntil(
        [&] { return (plat::sendMessage(k.Key(2), plat::bm::getState, 0, 0) & 4) == 0; }, 2000));
    EXPECT_TRUE(bartest::Commands().empty());
    EXPECT_EQ(plat::getFocus(), k.host.window);
}

} // namespace
