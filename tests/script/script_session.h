#pragma once
// A Session with the terminal's stores (so DISPLAY has a screen) and, when asked, a port;
// helpers that run a script the way the online loop does: step, take what the port
// received, hand it to the script, step again.

#include "common/session.h"
#include "kit/terminal/standalone_api.h"
#include "script/script_runner.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class ScriptSession : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The program's one-second tick counts the script's time-out down.
    void tick() {
        if (s->scriptTimer >= 0) --s->scriptTimer;
    }
    // A runner of text (the test fails when it does not load); fromCommandLine makes a
    // failure go to standard error instead of a message box.
    std::unique_ptr<ScriptRunner> load(const std::string& text, bool fromCommandLine = true);
    // Steps until the script finishes (true) or maxSteps ran, each step followed by what
    // the port has received.
    bool runToEnd(ScriptRunner& runner, int maxSteps = 100);
    // "" when text ran to its end, else the message it ended with ("t.osp, line 2: ...").
    std::string outcome(const std::string& text);
    // The integer or string a variable holds after the script ran ("?" when unset).
    static std::string valueOf(const ScriptRunner& runner, const std::string& name);
    std::string screen();

    // Opens COM2 on a pseudo-terminal whose other side the test holds (farFd).
    void openPtyPort();
    // Opens COM2 on a program (exec:).
    void openExecPort(const std::string& command);
    // Reads what the port holds and hands it to the recorder, the screen and the runner,
    // as the online loop does. The number of characters.
    int receive(ScriptRunner* runner);
    // What the far side of the pseudo-terminal read, waiting up to a few seconds for at
    // least count characters.
    std::string farReads(size_t count);
    void farSends(const std::string& text);
    // Steps and receives until the far side read count characters (or 200 steps ran).
    std::string stepUntilFarReads(ScriptRunner& runner, size_t count);
    std::string writeFile(const std::string& name, const std::string& text);

    SessionPtr m_session;
    Session* s = nullptr;
    int farFd = -1;
};
