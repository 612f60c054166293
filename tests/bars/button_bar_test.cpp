// The button bar and its picture buttons: rows, presses that send or do not send the
// command, disabled buttons, script captions, finding a command.

#include "bar_host.h"

#include "common/program_messages.h"
#include "kit/bars/button_caption.h"
#include "platform/gdi.h"
#include "platform/mouse.h"
#include "platform/queue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Drives the button bar by its own messages and checks what the user or the main window would
// notice. ToolBar makes a Host with a bar in it; a test adds buttons, lays them out, then sends
// mouse input or a flash. Outcomes are read from the Host's log, from the mouse capture and from
// grabbed pixels. The log starts empty with each ToolBar, so it holds only that test's messages.
struct ToolBar {
    bartest::Host host;
    plat::Hwnd bar;
    // The bar needs the host's window, so host has to stay declared before bar: members are
    // initialised in that order.
    ToolBar() : bar(CREATEBUTTONBAR(host.window)) { host.session->toolBar = bar; }
    void Add(uint16_t command, bool enabled = true) {
        const std::vector<uint32_t> face(54 * 34, 0xFFC0C0C0);
        ButtonDescription d{host.window, command, 0, plat::createBitmap(54, 34, face.data()), int16_t(enabled)};
        // Position 999 lies past the end and so appends. The message is sent, not posted, because
        // the description is a local that dies on return.
        plat::sendMessage(bar, um::insert, 999, reinterpret_cast<plat::LParam>(&d));
    }
    plat::Hwnd Button(uint16_t command) const {
        // The answer carries the button's window in the low word and its index in the high word.
        return plat::Hwnd(plat::loWord(uint32_t(plat::sendMessage(bar, um::find, command, 0))));
    }
    int LayOut(int width) { return int(plat::sendMessage(bar, um::layout, 0, bartest::Pack(width, 0))); }
    void Mouse(plat::Hwnd button, uint16_t message, int x, int y) {
        plat::postMessage(button, message, plat::mk::lButton, bartest::Pack(x, y));
        plat::harness::pumpPending();
    }
};

TEST(ButtonBar, ThirtyButtonsWrapIntoAsManyRowsAsTheWidthNeeds) {
    ToolBar t;
    for (uint16_t c = 0; c < 30; ++c) t.Add(uint16_t(1500 + c));
    t.Add(1700); // a thirty-first is refused
    EXPECT_EQ(t.Button(1700), plat::Hwnd::None);
    struct Case {
        int width, rows;
    };
    // A row is 46 high, 40 for the button and 6 for the gap, plus 1 overall: 47, 93 and 139 for
    // one, two and three rows. Buttons are 60 wide, so 900 takes 15 a row and 600 takes 10. Width
    // 59 has no room for even one and is answered as a single row.
    for (const Case c : {Case{1800, 1}, Case{900, 2}, Case{600, 3}, Case{59, 1}}) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(t.LayOut(c.width), (40 + 6) * c.rows + 2 - 1);
    }
    t.LayOut(600); // ten a row, the gap spread around them
    const plat::Rect first = plat::getWindowRect(t.Button(1500)), eleventh = plat::getWindowRect(t.Button(1510));
    // With ten a row, the eleventh button starts the second row: same left edge, one row height
    // further down.
    EXPECT_EQ(eleventh.left, first.left);
    EXPECT_EQ(eleventh.top - first.top, 46);
}

TEST(ButtonBar, FindingACommandNoButtonCarries) {
    ToolBar t;
    t.Add(1500);
    t.Add(1503);
    EXPECT_EQ(plat::hiWord(uint32_t(plat::sendMessage(t.bar, um::find, 1503, 0))), 1);
    // An index of 0xFFFF means not found; 0 could not serve, as it is the first button's index.
    EXPECT_EQ(plat::hiWord(uint32_t(plat::sendMessage(t.bar, um::find, 1600, 0))), 0xFFFF);
    // Removal goes by index, not by command. Taking out 1500 at index 0 moves 1503 down from index
    // 1 to 0.
    plat::sendMessage(t.bar, um::remove, 0, 0);
    EXPECT_EQ(plat::hiWord(uint32_t(plat::sendMessage(t.bar, um::find, 1503, 0))), 0);
    plat::sendMessage(t.bar, um::remove, 5, 0); // nothing there
}

TEST(ButtonBar, ReleasingOverTheButtonSendsItsCommandOnce) {
    ToolBar t;
    t.Add(1540);
    t.LayOut(600);
    const plat::Hwnd b = t.Button(1540);
    t.Mouse(b, plat::wm::lButtonDown, 5, 5);
    ASSERT_FALSE(bartest::Log().empty());
    EXPECT_EQ(bartest::Log().front().message, plat::wm::menuSelect);
    EXPECT_EQ(bartest::Log().front().wParam, 1540u) << "the help line while held";
    // The button is 60 wide, so x 100 is outside it. The move still goes to the button's own
    // window, as it would under capture.
    t.Mouse(b, plat::wm::mouseMove, 100, 5); // off it
    t.Mouse(b, plat::wm::lButtonUp, 100, 5);
    // A release away from the button cancels the press, yet the capture must be given up all the
    // same.
    EXPECT_TRUE(bartest::Commands().empty());
    EXPECT_EQ(plat::getCapture(), plat::Hwnd::None);
    t.Mouse(b, plat::wm::lButtonDown, 5, 5);
    t.Mouse(b, plat::wm::mouseMove, 100, 5);
    t.Mouse(b, plat::wm::mouseMove, 6, 6); // back on
    t.Mouse(b, plat::wm::lButtonUp, 6, 6);
    plat::harness::pumpPending();
    // Exactly one entry: nothing from the cancelled press, and no second command for having left
    // and come back.
    EXPECT_EQ(bartest::Commands(), std::vector<plat::WParam>{1540});
}

TEST(ButtonBar, ADisabledButtonNeitherPressesNorShowsItsHelpLine) {
    ToolBar t;
    t.Add(1542, false);
    t.LayOut(600);
    const plat::Hwnd b = t.Button(1542);
    EXPECT_FALSE(plat::isWindowEnabled(b));
    // Sent straight to the button, so it has to turn the press down itself and cannot count on
    // input being kept from a disabled window.
    plat::sendMessage(b, plat::wm::lButtonDown, plat::mk::lButton, bartest::Pack(5, 5));
    plat::sendMessage(b, plat::wm::lButtonUp, 0, bartest::Pack(5, 5));
    plat::harness::pumpPending();
    EXPECT_TRUE(bartest::Log().empty());
}

TEST(ButtonBar, ANewDescriptionWhileHeldGivesTheMouseBack) {
    ToolBar t;
    t.Add(1546);
    t.LayOut(600);
    const plat::Hwnd b = t.Button(1546);
    t.Mouse(b, plat::wm::lButtonDown, 5, 5);
    // Makes sure the press took hold; otherwise the check after the update would pass without
    // proving anything.
    ASSERT_EQ(plat::getCapture(), b);
    ButtonDescription d{t.host.window, 1546, 0, plat::HGdi::None, 1};
    plat::sendMessage(t.bar, um::update, 0, reinterpret_cast<plat::LParam>(&d));
    EXPECT_EQ(plat::getCapture(), plat::Hwnd::None);
}

// An accelerator flashes its button and runs the command, which re-describes the buttons
// before the flash ends: the help line the press put up comes down.
TEST(ButtonBar, ANewDescriptionDuringAFlashTakesItsHelpLineDown) {
    ToolBar t;
    t.Add(1540);
    t.LayOut(600);
    // The flash takes the button's index, and its help line is in the log as soon as the call
    // returns.
    plat::sendMessage(t.bar, um::flash, 0, 0);
    ASSERT_FALSE(bartest::Log().empty());
    EXPECT_EQ(bartest::Log().back().wParam, 1540u) << "the help line while pressed";
    ButtonDescription d{t.host.window, 1540, 0, plat::HGdi::None, 1};
    plat::sendMessage(t.bar, um::update, 0, reinterpret_cast<plat::LParam>(&d));
    // The condition is never true, so this simply pumps for the full 400 milliseconds.
    plat::harness::pumpUntil([] { return false; }, 400); // the flash's end, with nothing left to release
    ASSERT_FALSE(bartest::Log().empty());
    EXPECT_EQ(bartest::Log().back().message, plat::wm::menuSelect);
    EXPECT_EQ(bartest::Log().back().wParam, 0u);
    EXPECT_EQ(bartest::Log().back().lParam, plat::LParam(0xFFFF)) << "the menu-closed help line";
    EXPECT_TRUE(bartest::Commands().empty());
}

TEST(ButtonBar, AFlashShowsThePressWithoutTheCommand) {
    ToolBar t;
    t.Add(1503);
    t.LayOut(600);
    plat::harness::pumpPending();
    // Taken before the flash as the reference: the bar must differ from it at once and later match
    // it again, pixel for pixel.
    const plat::harness::Image raised = plat::harness::grabWindow(t.bar);
    plat::sendMessage(t.bar, um::flash, 0, 0);
    EXPECT_NE(plat::harness::grabWindow(t.bar).pixels, raised.pixels);
    EXPECT_TRUE(
        plat::harness::pumpUntil([&] { return plat::harness::grabWindow(t.bar).pixels == raised.pixels; }, 2000));
    plat::harness::pumpPending();
    EXPECT_TRUE(bartest::Commands().empty());
    EXPECT_EQ(plat::getCapture(), plat::Hwnd::None);
}

TEST(ButtonBar, ScriptButtonsShowTheirScriptsName) {
    ToolBar t;
    std::strcpy(t.host.session->scriptButtonName[0], "MYLOGON.OSP");
    std::strcpy(t.host.session->scriptButtonName[1], "mylogon");
    std::strcpy(t.host.session->scriptButtonName[2], "averyverylongname.osp");
    t.Add(1584);
    t.Add(1585);
    t.Add(1586);
    t.LayOut(600);
    plat::harness::pumpPending();
    // The extension is dropped and the name gets one capital followed by small letters, so both
    // spellings give the same caption.
    EXPECT_EQ(ScriptCaption(t.host.session.get(), 0), "Mylogon");
    EXPECT_EQ(ScriptCaption(t.host.session.get(), 1), "Mylogon");
    const plat::harness::Image named = plat::harness::grabWindow(t.bar);

    std::memset(t.host.session->scriptButtonName[0], 0, 13);
    // The grab follows without pumping, so the repaint must be finished when this call returns.
    REPAINTBUTTONS(t.bar);
    EXPECT_NE(plat::harness::grabWindow(t.bar).pixels, named.pixels) << "the caption was drawn";
}

} // namespace
