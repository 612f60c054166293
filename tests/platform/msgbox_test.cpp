/*
 * Runs message boxes without a user by having the harness supply the button. messageBox does not
 * return until it has an answer, so the answer is set beforehand, given from a message the box
 * dispatches while open, or replaced by a quit message. The tests then check the returned button,
 * the state of the owner window and what is left in the queue.
 */
#include "recording_window.h"

#include "platform/msgbox.h"
#include "platform/testing.h"

#include <gtest/gtest.h>

using namespace plat;
using namespace testwin;

namespace {

class MessageBoxes : public RecordingTest {
protected:
    void TearDown() override {
        RecordingTest::TearDown();
        // Sets the prepared answer back to 0, so that one left over from a test is not taken by a
        // box in the next.
        harness::answerNextMessageBox(0);
    }
};

TEST_F(MessageBoxes, AnswerIsTheButtonChosen) {
    TopWindow owner;
    harness::answerNextMessageBox(id::no);
    EXPECT_EQ(
        messageBox(owner.hwnd, "%s does not exist.\nAdd record?", "Record Not Found", mb::yesNo | mb::iconQuestion),
        id::no);
    // The %s must come through untouched: the text is shown as given and never used as a format
    // string.
    EXPECT_STREQ(harness::lastMessageBoxText(), "%s does not exist.\nAdd record?");
    EXPECT_STREQ(harness::lastMessageBoxCaption(), "Record Not Found");
    EXPECT_TRUE(isWindowEnabled(owner.hwnd)) << "the owner is enabled again";
}

TEST_F(MessageBoxes, TheQueueRunsWhileTheBoxIsOpenAndTheOwnerIsDisabled) {
    TopWindow owner;
    bool ownerEnabledInside = true;
    // Runs inside the box's loop. It notes whether the owner is enabled and only then supplies the
    // answer that lets messageBox return.
    handler() = [&](Hwnd, uint16_t m, WParam, LParam, LResult*) {
        if (m != wm::user) return false;
        ownerEnabledInside = isWindowEnabled(owner.hwnd);
        harness::answerNextMessageBox(id::retry);
        return true;
    };
    // Posted before the box opens and not dispatched here, so the box's loop is what has to
    // deliver it.
    postMessage(owner.hwnd, wm::user, 0, 0);
    EXPECT_EQ(messageBox(owner.hwnd, "Insufficient memory", "Memory Allocation Error", mb::retryCancel | mb::iconStop),
              id::retry);
    EXPECT_EQ(receivedOf(owner.hwnd, wm::user).size(), 1u) << "dispatched by the box's own loop";
    EXPECT_FALSE(ownerEnabledInside);
    EXPECT_TRUE(isWindowEnabled(owner.hwnd));
}

TEST_F(MessageBoxes, QuitEndsTheBoxAndIsLeftForTheOuterLoop) {
    TopWindow owner;
    postQuitMessage(4);
    EXPECT_EQ(messageBox(owner.hwnd, "File already exists.  Replace file?", "Ostrapine", mb::okCancel), id::cancel);
    Message msg;
    // The box had to see the quit message in order to end, yet it is still there for this loop,
    // with its exit code of 4 intact.
    ASSERT_TRUE(peekMessage(msg, PeekMode::Remove));
    EXPECT_EQ(msg.message, wm::quit);
    EXPECT_EQ(msg.wParam, 4u);
}

TEST_F(MessageBoxes, BeepsAreCounted) {
    unsigned before = beepCount();
    messageBeep(0);
    EXPECT_EQ(beepCount(), before + 1);
}

} // namespace
