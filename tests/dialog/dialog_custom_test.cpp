// A custom control in a template: the program's "ColorBox", built with its class style in
// the low word, reached by Tab, and its wm::command carrying a colour in lParam that the
// dialog manager passes on untouched.
#include "tests/dialog/dialog_script.h"

#include "dialogs/color_box.h"
#include "platform/keyboard.h"
#include "platform/testing.h"
#include "platform/window.h"

#include <gtest/gtest.h>

namespace {

using namespace plat;
using dialogtest::Script;
namespace h = plat::harness;

constexpr unsigned kBlack = 152, kBlue = 153;

TEST(DialogCustom, ColorBoxesSendTheirColour) {
    WindowClass box{kColorBoxClass, COLORPROC};
    box.extraBytes = kColorBoxBytes;
    box.instance = kProgramInstance;
    registerClass(box);

    const ControlTemplate controls[] = {
        {ControlKind::Custom, kBlack, "", 4, 4, 20, 12, ds::tabStop | ds::group, kColorBoxClass, 1},
        {ControlKind::Custom, kBlue, "", 28, 4, 20, 12, ds::tabStop, kColorBoxClass, 2},
        {ControlKind::PushButton, 1, "OK", 60, 4, 30, 14, ds::defaultButton},
    };
    ColorRef blackColor = 0;
    ASSERT_TRUE(ColorBoxColor(1, blackColor));

    Script s;
    s.steps = {
        [](Hwnd d) {
            EXPECT_EQ(getWindowStyle(getDlgItem(d, kBlue)) & 0xFFFF, 2u) << "the class style travels in the low word";
            EXPECT_EQ(getFocus(), getDlgItem(d, kBlack)) << "the first tab stop";
            h::typeKey(vk::tab);
        },
        [](Hwnd d) {
            EXPECT_EQ(getFocus(), getDlgItem(d, kBlue));
            h::click(getDlgItem(d, kBlack), 4, 4);
        },
        [](Hwnd) { h::typeKey(vk::enter, '\r'); },
    };
    EXPECT_EQ(dialogtest::runScripted(DialogTemplate{"Colors...", 0, 0, 100, 24, controls}, s), 1);
    bool sawBlack = false;
    for (size_t i = 0; i < s.notices.size(); ++i) {
        if (s.notices[i].id == kBlack) {
            sawBlack = true;
            EXPECT_EQ(ColorRef(s.commandParams[i]), blackColor) << "the colour itself, not a control and a code";
        }
    }
    EXPECT_TRUE(sawBlack);
}

} // namespace
