/*
 * Runs the error box and its dialog procedure as real modal dialogs, and reads the position of a
 * checked radio button from inside a third. A modal call returns only when its dialog has ended,
 * so the error tests set a timer first, and its callback finds the dialog, looks at it and closes
 * it. The first error test passes the key to press and gets back what was seen through one global
 * record, which it resets for each key.
 */
#include "kit/util/util_api.h"

#include "platform/dialog.h"
#include "platform/eventwait.h"
#include "platform/keyboard.h"
#include "platform/messages.h"
#include "platform/msgbox.h"
#include "platform/queue.h"
#include "platform/resources.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "platform/timer.h"
#include "platform/window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// What the test saw of the error dialog while it ran, and the key it then pressed.
struct Seen {
    std::string caption;
    std::string text;
    plat::Rect frame;
    uint16_t key = 0;
};
Seen gSeen;

// Recognises the box by being a dialog captioned "Error" among all windows. None means it is not
// up yet when a timer asks, and that it is gone when the test asks after the call.
plat::Hwnd OpenErrorDialog() {
    for (plat::Hwnd h : plat::harness::allWindows()) {
        char caption[32];
        plat::getWindowText(h, caption, sizeof caption);
        if (plat::isDialog(h) && std::strcmp(caption, "Error") == 0) return h;
    }
    return plat::Hwnd::None;
}

// Runs from the timer while ERRORBOX is still waiting. Everything is read before the key is typed,
// since the key closes the dialog and its texts and frame go with it.
void LookAndPress(plat::Hwnd, uint16_t, unsigned id, uint32_t) {
    plat::Hwnd dialog = OpenErrorDialog();
    if (dialog == plat::Hwnd::None) return; // not shown yet: the timer comes again
    // The timer repeats until it is killed; left running, it could type the key again or fire into
    // the next round.
    plat::killTimer(plat::Hwnd::None, id);
    char text[300];
    plat::getWindowText(dialog, text, sizeof text);
    gSeen.caption = text;
    plat::getDlgItemText(dialog, kErrorDialogText, text, sizeof text);
    gSeen.text = text;
    gSeen.frame = plat::getWindowRect(dialog);
    plat::harness::typeKey(gSeen.key);
}

constexpr uint16_t kEnter = 13;
constexpr uint16_t kEscape = 27;

TEST(ErrorBox, ShowsTheStringCentredAndClosesWithOkOrEscape) {
    plat::initToolkit();
    char expected[300];
    plat::loadString(plat::kProgramInstance, 5000, expected, sizeof expected);
    // An empty string would make the text comparison below pass without showing anything.
    ASSERT_NE(expected[0], '\0');
    for (uint16_t key : {kEnter, kEscape}) {
        SCOPED_TRACE(key);
        // Clears what the Enter round saw, so the Escape round cannot pass on old values.
        gSeen = {};
        gSeen.key = key;
        plat::setTimer(plat::Hwnd::None, 77, 20, LookAndPress);
        // ERRORBOX gives 1 for Escape as well as Enter, although its dialog procedure ends with 0
        // for cancel, as the next test shows.
        EXPECT_EQ(ERRORBOX(plat::Hwnd::None, plat::kProgramInstance, 5000), 1);
        EXPECT_EQ(gSeen.caption, "Error");
        EXPECT_EQ(gSeen.text, expected);
        int screenWidth = plat::getSystemMetrics(plat::SystemMetric::CxScreen);
        int screenHeight = plat::getSystemMetrics(plat::SystemMetric::CyScreen);
        // Allows one unit for rounding: a screen 1024 wide and a box 301 wide leave 723, whose
        // half is cut to 361.
        EXPECT_LE(std::abs(gSeen.frame.left - (screenWidth - gSeen.frame.width()) / 2), 1);
        EXPECT_LE(std::abs(gSeen.frame.top - (screenHeight - gSeen.frame.height()) / 2), 1);
        EXPECT_EQ(OpenErrorDialog(), plat::Hwnd::None);
    }
}

TEST(ErrorBox, TheDialogProcedureEndsWithOneForOkAndZeroForCancel) {
    plat::initToolkit();
    struct Case {
        unsigned button;
        int result;
    } cases[] = {{plat::id::ok, 1}, {plat::id::cancel, 0}};
    for (const Case& c : cases) {
        // A static can be used in the callback without being captured, which keeps the lambda
        // convertible to a plain function pointer. It is set afresh before each timer starts.
        static unsigned button;
        button = c.button;
        plat::setTimer(plat::Hwnd::None, 78, 20, [](plat::Hwnd, uint16_t, unsigned id, uint32_t) {
            plat::Hwnd dialog = OpenErrorDialog();
            if (dialog == plat::Hwnd::None) return;
            plat::killTimer(plat::Hwnd::None, id);
            // Sends the button's command straight to the dialog, so the result depends on the
            // procedure alone and not on how keys map to buttons.
            plat::sendMessage(dialog, plat::wm::command, button, 0);
        });
        const plat::ControlTemplate controls[] = {{plat::ControlKind::Static, kErrorDialogText, "", 0, 0, 100, 50}};
        plat::DialogTemplate dialog{"Error", 0, 0, 120, 60, controls};
        // One long parameter carries two values to the procedure: the program instance and the
        // string number 5000.
        EXPECT_EQ(plat::dialogBoxIndirect(dialog, plat::Hwnd::None, ERRORDLG,
                                          plat::LParam(plat::makeLong(uint16_t(plat::kProgramInstance), 5000))),
                  c.result);
    }
}

// GETRADIOBUTTON over a dialog of three radio buttons, 95..97.
TEST(RadioButton, PositionOfTheCheckedButton) {
    plat::initToolkit();
    const plat::ControlTemplate controls[] = {
        {plat::ControlKind::RadioButton, 95, "6", 0, 0, 30, 10, plat::ds::group},
        {plat::ControlKind::RadioButton, 96, "7", 0, 12, 30, 10},
        {plat::ControlKind::RadioButton, 97, "8", 0, 24, 30, 10},
    };
    plat::DialogTemplate dialog{"Radio", 0, 0, 60, 40, controls};
    // Static so that the dialog procedure can reach it without a capture, and cleared because it
    // would keep its answers if the test were repeated in one process.
    static std::vector<int16_t> answers;
    answers.clear();
    plat::dialogBoxIndirect(dialog, plat::Hwnd::None,
                            [](plat::Hwnd d, uint16_t message, plat::WParam, plat::LParam) -> plat::LResult {
                                // All the checks run while the dialog is being set up; endDialog
                                // then ends it, so no input is needed.
                                if (message != plat::wm::initDialog) return 0;
                                answers.push_back(GETRADIOBUTTON(d, 95, 97));
                                plat::checkRadioButton(d, 95, 97, 96);
                                answers.push_back(GETRADIOBUTTON(d, 95, 97));
                                plat::checkRadioButton(d, 95, 97, 97);
                                answers.push_back(GETRADIOBUTTON(d, 95, 97));
                                answers.push_back(GETRADIOBUTTON(d, 95, 96));
                                plat::endDialog(d, 1);
                                return 1;
                            });
    // Positions count from 0, and a range with nothing checked gives its number of buttons. None
    // checked in 95..97 gives 3, button 96 gives 1, button 97 gives 2; asking only for 95..96
    // while 97 is checked gives 2, meaning none.
    EXPECT_EQ(answers, (std::vector<int16_t>{3, 1, 2, 2}));
}

} // namespace
