// Statements that wait return from the step and go on in a later one: for text fed in as the
// online loop feeds it, for the tick's countdown, for a line typed on the far side.
#include "script_session.h"

#include "platform/msgbox.h"
#include "platform/testing.h"
#include "platform/timer.h"
#include "platform/window.h"
#include "script/script_engine.h"

#include <cstring>

namespace {

// feed() hands text to the runner alone, past the port, the recorder and the screen, so a test
// decides exactly which bytes come between two steps.
class ScriptWait : public ScriptSession {
protected:
    void feed(ScriptRunner& runner, const std::string& text) {
        runner.received(s, reinterpret_cast<const uint8_t*>(text.data()), int(text.size()));
    }
};

TEST_F(ScriptWait, WaitForResumesWhenThePatternArrivesInPieces) {
    auto runner = load("WAITFOR \"login:\"\nSET A = SUCCESS");
    EXPECT_EQ(runner->step(s), kScriptWaiting);
    // The pattern is cut after "lo": the runner has to keep the start of a match from one call to
    // the next.
    feed(*runner, "Welcome\r\nlo");
    EXPECT_EQ(runner->step(s), kScriptWaiting);
    EXPECT_EQ(valueOf(*runner, "A"), "?");
    feed(*runner, "gin: ");
    EXPECT_EQ(runner->step(s), kScriptFinished);
    EXPECT_EQ(valueOf(*runner, "A"), "1");
}

TEST_F(ScriptWait, APatternInsideALargeBlockIsSeen) {
    auto runner = load("WAITFOR \"needle\"\nSET A = SUCCESS");
    EXPECT_EQ(runner->step(s), kScriptWaiting);
    // A single call of 16306 bytes with the pattern near its front. A runner that kept only the
    // newest text would have lost it by the next step.
    feed(*runner, std::string(300, 'x') + "needle" + std::string(16000, 'y'));
    EXPECT_EQ(runner->step(s), kScriptFinished);
    EXPECT_EQ(valueOf(*runner, "A"), "1");
}

TEST_F(ScriptWait, TextThatCameBeforeTheWaitCountsOnceOnly) {
    // The PAUSE gives the text a chance to arrive before any WAITFOR is reached.
    auto runner = load("PAUSE 1\nWAITFOR \"OK\"\nWAITFOR \"OK\", 2\nSET A = SUCCESS");
    EXPECT_EQ(runner->step(s), kScriptWaiting);
    feed(*runner, "ATZ\r\nOK\r\n");
    // PAUSE 1 sets the countdown to 1. The first tick brings it to 0, which still waits, and the
    // second to -1, which ends the pause.
    tick();
    tick();
    EXPECT_EQ(runner->step(s), kScriptWaiting); // the first WAITFOR took the OK; the second waits
    for (int i = 0; i < 2; ++i) {
        tick();
        EXPECT_EQ(runner->step(s), kScriptWaiting);
    }
    // The third tick of a two-second wait: 2 went to 1, then 0, and now to -1, so SUCCESS becomes
    // 0.
    tick();
    EXPECT_EQ(runner->step(s), kScriptFinished);
    EXPECT_EQ(valueOf(*runner, "A"), "0");
}

// The time-out runs on the tick's countdown: never fewer ticks than the seconds asked.
TEST_F(ScriptWait, TimeOutsFollowTheTick) {
    struct Case {
        const char* script;
        // The ticks after which the script must still be waiting; one more has to end it.
        int ticksThatWait;
    };
    // The third case names no time and shows the default of 30 seconds. PAUSE has no outcome to
    // test, so its script sets A itself to fit the shared check.
    const Case cases[] = {
        {"WAITFOR \"never\", 3\nSET A = SUCCESS", 3},
        {"SET TIMEOUT 2\nWAITFOR \"never\"\nSET A = SUCCESS", 2},
        {"WAITFOR \"never\"\nSET A = SUCCESS", 30},
        {"INPUT L$, 2\nSET A = SUCCESS", 2},
        {"PAUSE 4\nSET A = 0", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        auto runner = load(c.script);
        EXPECT_EQ(runner->step(s), kScriptWaiting);
        for (int i = 0; i < c.ticksThatWait; ++i) {
            tick();
            ASSERT_EQ(runner->step(s), kScriptWaiting) << "after " << i + 1 << " ticks";
        }
        // The first tick may come right after the wait began, so the extra one is what makes the
        // wait at least as long as asked.
        tick();
        EXPECT_EQ(runner->step(s), kScriptFinished);
        EXPECT_EQ(valueOf(*runner, "A"), "0");
        EXPECT_EQ(s->scriptTimer, -1);
    }
}

TEST_F(ScriptWait, ZeroSecondsWaitsForEver) {
    // Zero means no time-out at all. Taken as a countdown from 0, it would end at the first tick.
    auto runner = load("WAITFOR \"x\", 0\nSET A = SUCCESS");
    for (int i = 0; i < 100; ++i) {
        tick();
        ASSERT_EQ(runner->step(s), kScriptWaiting);
    }
    feed(*runner, "x");
    EXPECT_EQ(runner->step(s), kScriptFinished);
    EXPECT_EQ(valueOf(*runner, "A"), "1");
}

TEST_F(ScriptWait, WaitForAnyTellsWhichCame) {
    struct Case {
        const char* received;
        const char* match;
    };
    // MATCH counts the patterns from 1. In the last case both NO CARRIER and BUSY are present, and
    // the one that comes first in the text wins, not the one listed first.
    const Case cases[] = {{"BUSY\r\n", "1"}, {"CONNECT 9600", "2"}, {"NO CARRIER then BUSY", "3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.received);
        auto runner = load("WAITFOR ANY \"BUSY\", \"CONNECT\", \"NO CARRIER\", 5\nSET M = MATCH\nSET S = SUCCESS");
        EXPECT_EQ(runner->step(s), kScriptWaiting);
        feed(*runner, c.received);
        EXPECT_EQ(runner->step(s), kScriptFinished);
        EXPECT_EQ(valueOf(*runner, "M"), c.match);
        EXPECT_EQ(valueOf(*runner, "S"), "1");
    }
}

TEST_F(ScriptWait, InputEditsALineUpToCr) {
    auto runner = load("INPUT N$, 5\nSET A = SUCCESS\nWAITFOR \"rest\", 1\nSET B = SUCCESS");
    EXPECT_EQ(runner->step(s), kScriptWaiting);
    // The LF before the first letter is not taken into the line, so one left over from an earlier
    // CR LF does no harm.
    feed(*runner, "\nbo");
    EXPECT_EQ(runner->step(s), kScriptWaiting);
    // Backspace and DEL both take back one character: "bo" becomes "box", "bo", "bob", "bo" and
    // "bob", and the CR ends the line.
    feed(*runner,
         "x\bb\x7f"
         "b\rrest");
    EXPECT_EQ(runner->step(s), kScriptFinished);
    EXPECT_EQ(valueOf(*runner, "N$"), "bob");
    EXPECT_EQ(valueOf(*runner, "A"), "1");
    EXPECT_EQ(valueOf(*runner, "B"), "1"); // what followed the CR is still there to match
}

TEST_F(ScriptWait, AnEndlessLoopStillReturnsFromEachStep) {
    // A step has to give control back even when no statement waits, or the program's messages
    // would never be handled. The answer is then kScriptRunning, not kScriptWaiting.
    auto runner = load("again:\nSET N = 1\nGOTO again");
    for (int i = 0; i < 5; ++i) EXPECT_EQ(runner->step(s), kScriptRunning);
}

TEST_F(ScriptWait, EscapeAsksAndOkEndsTheScriptCancelResumesIt) {
    // Loaded as not from the command line. The loop never ends by itself, so a finish can only
    // come from the OK.
    auto runner = load("again:\nGOTO again", false);
    s->escapePressed = 1;
    plat::harness::answerNextMessageBox(plat::id::cancel);
    EXPECT_EQ(runner->step(s), kScriptRunning);
    EXPECT_STREQ(plat::harness::lastMessageBoxText(), "Abort Request Accepted\nEnter CANCEL to Resume Script");
    // Set again because each request is made by its own key press.
    s->escapePressed = 1;
    plat::harness::answerNextMessageBox(plat::id::ok);
    EXPECT_EQ(runner->step(s), kScriptFinished);
}

// The engine's own entry points: a script from the script path, stepped, fed and stopped.
TEST_F(ScriptWait, TheEngineRunsAScriptFromTheScriptPath) {
    const std::string path = writeFile("logon.osp", "WAITFOR \"ready\"\nDISPLAY \"got it\"\nPAUSE 100");
    // The script path is the file's directory alone, so the start below must find the script by
    // its bare name.
    std::snprintf(s->pathScript, sizeof s->pathScript, "%s", path.substr(0, path.rfind('/')).c_str());
    ASSERT_EQ(ScriptRun(kScriptStart, s, 0, "logon.osp"), 0);
    EXPECT_EQ(ScriptRun(kScriptStep, s, 0, nullptr), kScriptWaiting);
    ScriptReceived(s, reinterpret_cast<const uint8_t*>("ready"), 5);
    EXPECT_EQ(ScriptRun(kScriptStep, s, 0, nullptr), kScriptWaiting); // now in the PAUSE
    EXPECT_EQ(screen().rfind("got it", 0), 0u);
    EXPECT_EQ(s->scriptTimer, 100);
    ScriptRun(kScriptStop, s, 0, nullptr);
    EXPECT_EQ(s->scriptTimer, -1);
    // Once stopped, there is no script left, and a step answers kScriptFinished.
    EXPECT_EQ(ScriptRun(kScriptStep, s, 0, nullptr), kScriptFinished);
}

} // namespace

namespace {

// Filled by the timer's callback, which captures nothing and so reaches only globals and statics.
int16_t g_startInsideTheStep = 0;

// A Stop (or another start) dispatched inside a step's message box ends the script once the
// step is over, without pulling the engine out from under the step.
TEST_F(ScriptWait, AStopInsideAStepEndsTheScriptAfterIt) {
    const std::string path = writeFile("loop.osp", "again:\nGOTO again");
    ASSERT_EQ(ScriptRun(kScriptStart, s, 0, path.c_str()), 0);
    const plat::Hwnd timerWindow =
        plat::createWindow("Static", "", 0, 0, 0, 1, 1, plat::Hwnd::None, 0, plat::HInstance{1});
    // Static for the same reason: the callback uses both without capturing them.
    static Session* session = nullptr;
    static std::string other;
    session = s;
    other = path;
    // The timer fires while the message box inside the step handles messages, which puts the stop
    // and the start in the middle of that step.
    plat::setTimer(timerWindow, 5, 10, [](plat::Hwnd hwnd, uint16_t, unsigned id, uint32_t) {
        // Killed first, so that the callback runs only once.
        plat::killTimer(hwnd, id);
        ScriptRun(kScriptStop, session, 0, nullptr);
        g_startInsideTheStep = ScriptRun(kScriptStart, session, 0, other.c_str());
        // The box is answered only after the stop and the start have been tried, so both surely
        // happen while the step is still running.
        plat::harness::answerNextMessageBox(plat::id::cancel);
    });
    s->escapePressed = 1;
    ScriptRun(kScriptStep, s, 0, nullptr);
    // A start from inside a step is refused with a negative result.
    EXPECT_LT(g_startInsideTheStep, 0);
    // Cancel alone would have resumed this endless loop, so the finish can only come from the stop
    // that was put off.
    EXPECT_EQ(ScriptRun(kScriptStep, s, 0, nullptr), kScriptFinished);
    plat::destroyWindow(timerWindow);
}

} // namespace
