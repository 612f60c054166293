/*
 * Checks the internal-error box, the warning beep and the measuring of text. The message box is
 * answered by the harness, which must be given the answer before the call that shows the box.
 * Beeps are counted by the platform layer, and the session comes zeroed, so a test sets only the
 * preference it needs.
 */
#include "kit/util/util_api.h"

#include "common/session.h"
#include "platform/eventwait.h"
#include "platform/gdi.h"
#include "platform/msgbox.h"
#include "platform/paint.h"
#include "platform/testing.h"
#include "tests/support/zeroed_session.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(Notices, AnInternalErrorCanBeDeclined) {
    auto session = ZeroedSession();
    plat::harness::answerNextMessageBox(plat::id::cancel);
    EXPECT_EQ(MSGNOTIFY(session.get(), 9000), 0);
    EXPECT_STREQ(plat::harness::lastMessageBoxText(), "Error 9000 Detected\nTerminate?");
    EXPECT_STREQ(plat::harness::lastMessageBoxCaption(), "Error");
}

TEST(NoticesDeathTest, ConfirmingAnInternalErrorEndsTheProgramWithItsCode) {
    // The threadsafe style runs the test binary anew for the child, so the exit ends that child
    // and not the test run. Code 42 survives as an exit status, which keeps only eight bits; 9000
    // would come back as 40.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto session = ZeroedSession();
    EXPECT_EXIT(
        {
            plat::harness::answerNextMessageBox(plat::id::ok);
            MSGNOTIFY(session.get(), 42);
        },
        ::testing::ExitedWithCode(42), "");
}

TEST(Notices, WarningBeepsOnlyWhenWanted) {
    auto session = ZeroedSession();
    struct Case {
        int16_t warningBeeps, kind;
        unsigned beeps;
    } cases[] = {{1, 1, 1}, {0, 1, 0}, {1, 0, 0}, {1, 2, 0}};
    // Only kind 1 with the preference on beeps; the call returns 1 even when it stays silent.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "preference " << c.warningBeeps << " kind " << c.kind);
        session->preferences.warningBeeps = c.warningBeeps;
        // The counter runs on across calls, so only its growth is compared.
        unsigned before = plat::beepCount();
        EXPECT_EQ(GENERATESOUND(session.get(), c.kind), 1);
        EXPECT_EQ(plat::beepCount() - before, c.beeps);
    }
}

TEST(TextWidth, IsTheSumOfTheCharacterWidths) {
    plat::initToolkit();
    plat::HDc dc = plat::getDc(plat::Hwnd::None);
    ASSERT_NE(dc, plat::HDc::None);
    int16_t w = GETSTRINGWIDTH(dc, "W");
    int16_t i = GETSTRINGWIDTH(dc, "i");
    EXPECT_GT(w, 0);
    EXPECT_EQ(GETSTRINGWIDTH(dc, "WiiW"), 2 * w + 2 * i);
    EXPECT_EQ(GETSTRINGWIDTH(dc, ""), 0);
    plat::releaseDc(plat::Hwnd::None, dc);
}

} // namespace
