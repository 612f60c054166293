/*
 * Builds a terminal session without the full program around it and drives scripts through it. A
 * script is loaded into a runner and stepped; between steps, receive() takes what the port holds
 * and passes it to the recorder, the screen and the runner. The session pointer s is shared by all
 * of this, and a commId of -1 means that no port is open, in which case runToEnd() only steps.
 * With a pseudo-terminal port the test plays the far side through farFd, so openPtyPort() has to
 * run before the helpers that read or write there.
 */
#include "script_session.h"

#include "comm/comm_op.h"
#include "comm/port_lines.h"
#include "kit/terminal/standalone_api.h"
#include "kit/terminal/terminal_api.h"
#include "platform/eventwait.h"
#include "platform/testing.h"
#include "script/script_engine.h"
#include "script/script_report.h"

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <termios.h>
#include <unistd.h>

void ScriptSession::SetUp() {
    plat::initToolkit();
    m_session = OpenStandaloneTerminal(StandaloneOptions{});
    // m_session owns the session; s is a plain pointer to it for the tests to use.
    s = m_session.get();
    s->commId = -1;
    // A timer of -1 means no countdown is running, and tick() leaves it alone.
    s->scriptTimer = -1;
    s->inQueueSize = s->outQueueSize = 16384;
    s->windowsVersion = 0x030A;
}

void ScriptSession::TearDown() {
    if (s->commId != -1) CommOp(OpClose, s, nullptr, 0);
    if (farFd >= 0) close(farFd);
    // Messages still queued are handled here, while m_session is alive; it goes only with the
    // fixture, after TearDown.
    plat::harness::pumpPending();
}

std::unique_ptr<ScriptRunner> ScriptSession::load(const std::string& text, bool fromCommandLine) {
    ScriptProgram program;
    const ScriptFailure failure = LoadProgram(text, program);
    // The failure is reported without leaving the function, so the caller gets a runner even then
    // and can dereference it.
    EXPECT_FALSE(failure) << ScriptFailureText("t.osp", failure);
    return std::make_unique<ScriptRunner>(std::move(program), "t.osp", fromCommandLine);
}

bool ScriptSession::runToEnd(ScriptRunner& runner, int maxSteps) {
    for (int i = 0; i < maxSteps; ++i) {
        // Text received after one step is seen by the next, so a script that waits for text needs
        // at least one more step than its statements suggest.
        if (runner.step(s) == kScriptFinished) return true;
        if (s->commId != -1) receive(&runner);
    }
    return false;
}

std::string ScriptSession::outcome(const std::string& text) {
    ScriptProgram program;
    if (const ScriptFailure failure = LoadProgram(text, program)) return ScriptFailureText("t.osp", failure);
    // Run as from the command line, so that a failure goes to standard error, where the capture
    // below picks it up.
    ScriptRunner runner(std::move(program), "t.osp", true);
    s->exitRequested = s->exitWithoutAsking = s->exitStatus = 0; // what an earlier failure asked for
    testing::internal::CaptureStderr();
    const bool ended = runToEnd(runner);
    // The capture is ended before any return, because a second one cannot start while the first is
    // open.
    std::string message = testing::internal::GetCapturedStderr();
    if (!ended) return "did not end";
    const std::string prefix = "ostra: ";
    if (message.rfind(prefix, 0) == 0) message.erase(0, prefix.size());
    if (!message.empty() && message.back() == '\n') message.pop_back();
    return message;
}

std::string ScriptSession::valueOf(const ScriptRunner& runner, const std::string& name) {
    const ScriptValue* v = runner.variables().find(name);
    if (!v) return "?";
    return v->isString ? v->text : std::to_string(v->number);
}

std::string ScriptSession::screen() { return ScreenText(s, false, ScreenTextKind::Characters); }

void ScriptSession::openPtyPort() {
    setenv("OSTRA_COM2", "pty", 1);
    // Port indexes start at 0, so 1 is COM2.
    s->portSettings.portIndex = 1;
    ASSERT_EQ(CommOp(OpOpen, s, nullptr, 0), 0);
    // The far side's path is read from a file in OSTRA_HOME, after the port has been opened.
    std::ifstream published(std::string(std::getenv("OSTRA_HOME")) + "/COM2.pty");
    std::string path;
    std::getline(published, path);
    // Non-blocking, so a read with nothing to take returns at once and the polling loops can go
    // on.
    farFd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(farFd, 0);
    termios t{};
    tcgetattr(farFd, &t);
    // Raw mode stops the tty from echoing, editing lines or translating CR and LF, so tests see
    // the bytes as sent.
    cfmakeraw(&t);
    tcsetattr(farFd, TCSANOW, &t);
    // The line comes up when the port notices the far side; what is sent before is lost.
    ASSERT_TRUE(plat::harness::pumpUntil([&] { return IsCarrierOn(s) != 0; }, 5000));
}

void ScriptSession::openExecPort(const std::string& command) {
    setenv("OSTRA_COM2", ("exec:" + command).c_str(), 1);
    s->portSettings.portIndex = 1;
    ASSERT_EQ(CommOp(OpOpen, s, nullptr, 0), 0);
}

int ScriptSession::receive(ScriptRunner* runner) {
    plat::harness::pumpUntil(
        [&] {
            CommOp(OpErrors, s, nullptr, 0);
            // The count of waiting characters is in bytes 1 and 2, low byte first: 0x2C and 0x01
            // make 300.
            return (s->commStatusBlock[1] | (s->commStatusBlock[2] << 8)) > 0;
        },
        20);
    uint8_t block[4096];
    CommOp(OpRead, s, block, int16_t(sizeof block));
    // A read that reports an error counts as nothing received.
    const int n = s->commStatus == 0 ? s->commResult : 0;
    if (n <= 0) return 0;
    ScriptRecord(kRecordReceived, s, block, int16_t(n));
    PROCESSDISPLAY(s, block, n);
    if (runner) runner->received(s, block, n);
    return n;
}

std::string ScriptSession::stepUntilFarReads(ScriptRunner& runner, size_t count) {
    std::string got;
    for (int i = 0; i < 200 && got.size() < count; ++i) {
        runner.step(s);
        receive(&runner);
        char buffer[4096];
        // Read after the step and the receive, so what the step sent may be collected in the same
        // round; a failed read just leads to another round.
        const ssize_t n = read(farFd, buffer, sizeof buffer);
        if (n > 0) got.append(buffer, size_t(n));
    }
    return got;
}

std::string ScriptSession::farReads(size_t count) {
    std::string got;
    // Pumping while it polls lets the port go on sending. When the time runs out, the shorter text
    // is returned and the caller's comparison fails.
    plat::harness::pumpUntil(
        [&] {
            char buffer[4096];
            const ssize_t n = read(farFd, buffer, sizeof buffer);
            if (n > 0) got.append(buffer, size_t(n));
            return got.size() >= count;
        },
        5000);
    return got;
}

void ScriptSession::farSends(const std::string& text) {
    // A short write fails the test, since the far end is non-blocking and may take only part of a
    // long text.
    ASSERT_EQ(write(farFd, text.data(), text.size()), ssize_t(text.size()));
}

std::string ScriptSession::writeFile(const std::string& name, const std::string& text) {
    const std::string path = std::string(std::getenv("OSTRA_HOME")) + "/" + name;
    // The temporary stream closes at the end of this statement, so the file is complete when its
    // path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}
