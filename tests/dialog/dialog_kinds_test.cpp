// The kinds of controls not met elsewhere: a picture drawn from the module's icon, and a
// scroll bar whose keys and clicks reach the dialog as scroll messages.
#include "tests/dialog/dialog_script.h"

#include "platform/controls.h"
#include "platform/gdi.h"
#include "platform/keyboard.h"
#include "platform/queue.h"
#include "platform/scroll_bars.h"
#include "platform/testing.h"
#include "platform/window.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace plat;
using dialogtest::Script;
namespace h = plat::harness;

TEST(DialogKinds, APictureShowsTheIconItNamesOfTheDialogsModule) {
    // Opaque red in 0xAARRGGBB form, so that a pixel of the picture can be told from the dialog's
    // background.
    std::vector<uint32_t> red(32 * 32, 0xFFFF0000);
    // The icon is registered for kLibraryInstance, and runScripted must be given the same module,
    // since the picture holds only a name.
    ASSERT_TRUE(addIconResource(kLibraryInstance, 901, "TESTBOMB", 32, 32, red.data()));
    static const ControlTemplate controls[] = {
        {ControlKind::Picture, kNoId, "TESTBOMB", 4, 4, 20, 20},
        {ControlKind::PushButton, 1, "Ok", 40, 4, 30, 14, ds::defaultButton},
    };
    Script s;
    s.steps = {
        [](Hwnd) {},
        [](Hwnd d) {
            // kNoId cannot be looked up, so the picture is reached as the first child, which
            // relies on its being first in the template.
            Hwnd picture = getFirstChild(d);
            EXPECT_NE(sendMessage(picture, stm::getIcon, 0, 0), 0) << "the icon was found by name";
            // Has any pending paint done before the pixels are read.
            updateWindow(picture);
            h::Image shot = h::grabWindow(picture);
            ASSERT_GT(shot.width, 8);
            EXPECT_EQ(shot.at(4, 4) & 0xFFFFFF, 0xFF0000u);
            endDialog(d, 1);
        },
    };
    EXPECT_EQ(dialogtest::runScripted(DialogTemplate{"Error", 0, 0, 80, 30, controls}, s, Hwnd::None, kLibraryInstance),
              1);
}

TEST(DialogKinds, AScrollBarSendsScrollRequests) {
    static const ControlTemplate controls[] = {
        {ControlKind::ScrollBar, 30, "", 4, 4, 10, 60, ds::vertical},
        {ControlKind::PushButton, 1, "Ok", 40, 4, 30, 14, ds::defaultButton},
    };
    // The wParam of each scroll message with the bar that sent it, taken from the high word of
    // lParam.
    std::vector<std::pair<WParam, Hwnd>> requests;
    Script s;
    s.onOther = [&](Hwnd, uint16_t message, WParam wParam, LParam lParam) {
        if (message == wm::vScroll) {
            requests.push_back({wParam, Hwnd(hiWord(uint32_t(lParam)))});
        }
    };
    s.steps = {
        [](Hwnd d) {
            Hwnd bar = getDlgItem(d, 30);
            sendMessage(bar, sbm::setRange, 0, 10);
            // setPos answers the former position, 0, and the next line reads the new one, 4.
            EXPECT_EQ(sendMessage(bar, sbm::setPos, 4, 0), 0);
            EXPECT_EQ(sendMessage(bar, sbm::getPos, 0, 0), 4);
            EXPECT_EQ(getFocus(), bar) << "the first tab stop";
            h::typeKey(vk::down);
        },
        [&](Hwnd d) {
            // One Down gives two messages, the line step and the end of the scroll; the size is
            // asserted first because the next lines index the vector.
            ASSERT_GE(requests.size(), 2u);
            EXPECT_EQ(requests[0].first, sb::lineDown);
            EXPECT_EQ(requests[0].second, getDlgItem(d, 30));
            EXPECT_EQ(requests[1].first, sb::endScroll);
            EXPECT_EQ(sendMessage(getDlgItem(d, 30), sbm::getPos, 0, 0), 4) << "the thumb waits for the program";
            endDialog(d, 1);
        },
    };
    EXPECT_EQ(dialogtest::runScripted(DialogTemplate{"Scroll", 0, 0, 80, 70, controls}, s), 1);
}

} // namespace
