// The program's own one-second timer drives every timed wait, and a quit or close that
// arrives inside a running wait (start-up's calibration, local mode) ends the program
// once the wait has returned.

#include "../app/run_program.h"

#include "app/command_numbers.h"
#include "app/startup.h"
#include "comm/pacing.h"
#include "platform/messages.h"
#include "platform/queue.h"
#include "platform/testing.h"
#include "platform/timer.h"
#include "platform/window.h"
#include "tests/support/dialog_user.h"
#include "tests/support/in_process_program.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace plat;

namespace {

constexpr unsigned kGuardTimer = 78;
Session* g_guarded = nullptr;

// Ends a wait that would otherwise never end, so a broken tick fails instead of hanging.
// It goes on firing, so the wait sees a message after the abort.
void Guard(Hwnd, uint16_t, unsigned, uint32_t) { g_guarded->abortRequested = 1; }

// The user answers the Exit dialog that a close from the desktop brings up.
void ConfirmExit() {
    settingstest::Then("Exit Ostrapine...", [](Hwnd d) { settingstest::Press(d, 1); });
}

TEST(Tick, TheProgramsOwnTimerEndsATimedWait) {
    InProcessProgram program;
    ASSERT_TRUE(program.started());
    Session* s = program.session();
    g_guarded = s;
    setTimer(s->mainWindow, kGuardTimer, 6000, Guard);
    s->scriptTimer = 10;
    EXPECT_EQ(WaitTicks(s, 2), 0) << "the wait ran out through the main window's tick";
    killTimer(s->mainWindow, kGuardTimer);
    EXPECT_LE(s->scriptTimer, 9) << "the tick counts a script's timer down too";
    EXPECT_GE(s->scriptTimer, 6);
}

TEST(Exit, AQuitDuringTheStartUpCalibrationEndsTheProcess) {
    const std::string home = runprog::makeHome();
    auto child = runprog::start(home, {{"OSTRA_QUIT_AFTER_MS", "300"}});
    EXPECT_EQ(runprog::wait(child, 15000), 0);
}

TEST(Exit, ACloseDuringACalibrationEndsTheProgramOnceItHasReturned) {
    InProcessProgram program;
    ASSERT_TRUE(program.started());
    Session* s = program.session();
    ConfirmExit();
    harness::closeFromDesktop(s->mainWindow);
    CalibratePacing(s, s->mainWindow); // as start-up runs it, with the close arriving inside
    EXPECT_TRUE(isWindow(s->mainWindow)) << "nothing was closed under the calibration";
    EXPECT_EQ(RunMessageLoop(s->mainWindow, program.resources().accelerators), 0);
    EXPECT_FALSE(isWindow(s->mainWindow));
}

TEST(Exit, ACloseDuringLocalModeEndsTheSessionThenTheProgram) {
    setenv("OSTRA_COM1", "modem", 1);
    InProcessProgram program;
    ASSERT_TRUE(program.started());
    Session* s = program.session();
    s->activeSessionCommand = cmd::connectLocal;
    postMessage(s->mainWindow, wm::command, cmd::connectLocal, 0);
    ConfirmExit();
    harness::closeFromDesktop(s->mainWindow);
    EXPECT_EQ(RunMessageLoop(s->mainWindow, program.resources().accelerators), 0);
    EXPECT_FALSE(isWindow(s->mainWindow));
    EXPECT_EQ(s->commId, -1) << "the port was closed";
    EXPECT_EQ(s->online, 0);
}

TEST(Exit, AQuitDuringLocalModeKeepsItsExitCode) {
    setenv("OSTRA_COM1", "modem", 1);
    InProcessProgram program;
    ASSERT_TRUE(program.started());
    Session* s = program.session();
    s->activeSessionCommand = cmd::connectLocal;
    postMessage(s->mainWindow, wm::command, cmd::connectLocal, 0);
    postQuitMessage(3);
    EXPECT_EQ(RunMessageLoop(s->mainWindow, program.resources().accelerators), 3);
    EXPECT_EQ(s->commId, -1);
}

} // namespace

namespace {

// Asked whether the desktop session may end, the program only answers: another program
// may still refuse, and then this one must go on working.
TEST(Exit, TheEndOfSessionQueryAnswersAndTheEndItselfCloses) {
    InProcessProgram program;
    ASSERT_TRUE(program.started());
    Session* s = program.session();
    EXPECT_EQ(sendMessage(s->mainWindow, wm::queryEndSession, 0, 0), 1);
    EXPECT_TRUE(isWindowVisible(s->mainWindow)) << "still working after the query";
    s->timeoutCountdown = 0;
    g_guarded = s;
    setTimer(s->mainWindow, kGuardTimer, 6000, Guard);
    EXPECT_EQ(WaitTicks(s, 1), 0) << "its tick still runs";
    killTimer(s->mainWindow, kGuardTimer);
    sendMessage(s->mainWindow, wm::endSession, 1, 0);
    EXPECT_FALSE(isWindow(s->mainWindow));
}

TEST(Exit, WhileOnlineTheQueryIsRefusedAndTheExitWaitsForTheSession) {
    InProcessProgram program;
    ASSERT_TRUE(program.started());
    Session* s = program.session();
    s->online = 1;
    EXPECT_EQ(sendMessage(s->mainWindow, wm::queryEndSession, 0, 0), 0);
    EXPECT_EQ(s->online, 0) << "the session is told to end";
    EXPECT_EQ(s->exitRequested, 1);
    EXPECT_EQ(s->endSessionPending, 1);
    EXPECT_TRUE(isWindow(s->mainWindow));
}

} // namespace
