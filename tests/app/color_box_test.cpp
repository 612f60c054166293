/*
 * Drives a real colour box window as the child of a plain parent window and checks which colour
 * its style number gives, what it reports to the parent and which pixels it paints. The fixture
 * registers both window classes and makes a new parent for each test, and box() then adds the
 * child. Input and painting go through the message queue, so the tests pump it before they read
 * g_commands, which parentProc fills, or grab the window.
 */
#include "dialogs/color_box.h"

#include "platform/eventwait.h"
#include "platform/keyboard.h"
#include "platform/messages.h"
#include "platform/queue.h"
#include "platform/testing.h"
#include "platform/window.h"

#include <gtest/gtest.h>

#include <vector>

using namespace plat;

namespace {

struct Command {
    WParam id;
    LParam color;
};
std::vector<Command> g_commands;

// Notes the command's id and colour, then still passes the message on, so the default handling is
// unchanged.
LResult parentProc(Hwnd hwnd, uint16_t message, WParam wParam, LParam lParam) {
    if (message == wm::command) g_commands.push_back(Command{wParam, lParam});
    return defWindowProc(hwnd, message, wParam, lParam);
}

class ColorBox : public ::testing::Test {
protected:
    void SetUp() override {
        initToolkit();
        WindowClass parentClass;
        parentClass.name = "ColorBoxParent";
        parentClass.proc = parentProc;
        WindowClass boxClass;
        boxClass.name = kColorBoxClass;
        boxClass.proc = COLORPROC;
        boxClass.extraBytes = kColorBoxBytes;
        ASSERT_TRUE(registerClass(parentClass) && registerClass(boxClass));
        parent = createWindow("ColorBoxParent", "Colors...", ws::overlappedWindow | ws::visible, 0, 0, 300, 200,
                              Hwnd::None, 0, HInstance{1});
        // The list is global and outlives the fixture, so commands of an earlier test would
        // otherwise spoil the counts.
        g_commands.clear();
    }
    void TearDown() override {
        destroyWindow(parent);
        harness::pumpPending();
        unregisterClass(kColorBoxClass, HInstance::None);
        unregisterClass("ColorBoxParent", HInstance::None);
    }
    // The style number is or-ed into the low bits of the window style, beside the child and
    // visible flags.
    Hwnd box(unsigned id, uint32_t styleNumber) {
        return createWindow(kColorBoxClass, "", ws::child | ws::visible | styleNumber, 10, 10, 40, 30, parent, id,
                            HInstance{1});
    }
    Hwnd parent = Hwnd::None;
};

// 0 and 17 lie just outside the accepted numbers. 0x15 is 21, whose low four bits are 5, so a box
// that looked only at those bits would wrongly take it for rgb(128, 0, 0).
TEST_F(ColorBox, StyleNumberChoosesTheColourAndOthersFailCreation) {
    struct Case {
        uint32_t style;
        bool created;
        ColorRef color;
    } cases[] = {{0, false, 0},
                 {1, true, rgb(0, 0, 0)},
                 {5, true, rgb(128, 0, 0)},
                 {8, true, rgb(192, 192, 192)},
                 {16, true, rgb(255, 255, 255)},
                 {17, false, 0},
                 {0x15, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        Hwnd h = box(150, c.style);
        EXPECT_EQ(h != Hwnd::None, c.created);
        if (h != Hwnd::None) {
            EXPECT_EQ(ColorRef(getWindowLong(h, kColorBoxColor)), c.color);
            destroyWindow(h);
        }
    }
}

TEST_F(ColorBox, ClickAndSpaceSendTheColourToTheParent) {
    Hwnd h = box(157, 13);
    harness::pumpPending();
    harness::click(h, 5, 5);
    harness::pumpPending();
    ASSERT_EQ(g_commands.size(), 1u);
    EXPECT_EQ(g_commands[0].id, 157u);
    EXPECT_EQ(ColorRef(g_commands[0].color), rgb(255, 0, 0));
    EXPECT_EQ(getFocus(), h) << "a click takes the focus";
    harness::typeKey(vk::space, ' ');
    harness::pumpPending();
    ASSERT_EQ(g_commands.size(), 2u) << "on the space bar's release";
    EXPECT_EQ(ColorRef(g_commands[1].color), rgb(255, 0, 0));
}

TEST_F(ColorBox, PaintsAFramedBoxWithADoubleOutlineWhenFocused) {
    Hwnd h = box(152, 10); // blue
    harness::pumpPending();
    for (int i = 0; i < 3; ++i) processToolkitEvents(2);
    harness::Image plain = harness::grabWindow(h);
    // Pixels read as alpha, red, green, blue, so 0xFF0000FF is opaque blue. Without the focus the
    // black frame is one pixel wide and the fill starts at (1, 1); with it the fill starts at (2,
    // 2).
    EXPECT_EQ(plain.at(0, 0), 0xFF000000u);
    EXPECT_EQ(plain.at(1, 1), 0xFF0000FFu);
    EXPECT_EQ(plain.at(20, 15), 0xFF0000FFu);
    setFocus(h);
    harness::pumpPending();
    for (int i = 0; i < 3; ++i) processToolkitEvents(2);
    harness::Image focused = harness::grabWindow(h);
    EXPECT_EQ(focused.at(1, 1), 0xFF000000u) << "second outline";
    EXPECT_EQ(focused.at(2, 2), 0xFF0000FFu);
}

} // namespace
