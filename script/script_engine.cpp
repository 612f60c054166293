// The engine's entry points: one running script and one recorder at a time.
#include "script/script_engine.h"

#include "platform/msgbox.h"
#include "script/script_file.h"
#include "script/script_recorder.h"
#include "script/script_report.h"
#include "script/script_runner.h"

#include <memory>

namespace {

std::unique_ptr<ScriptRunner> g_runner;
// A script waiting for a session command (DIAL, ANSWER, HANGUP); a logon script may run
// meanwhile.
std::unique_ptr<ScriptRunner> g_parked;
// The running script was taken up after a session command (it made the call), rather than
// started for the call.
bool g_runnerWasParked = false;
ScriptRecorder g_recorder;
// A step can pump messages (a message box); a command dispatched there must not free the
// runner under its own feet. A stop then ends the script, and the runner goes after the step.
bool g_stepping = false;
bool g_freeAfterStep = false;

// A command-line script is named by its full name (pendingScript holds only 13
// characters of it); it is the command-line script only once.
int16_t StartScript(Session* s, const char* scriptName) {
    if (g_stepping) return -1;
    const bool fromCommandLine = s->scriptFromCommandLine != 0;
    s->scriptFromCommandLine = 0;
    const std::string name = fromCommandLine && s->commandLineScript[0] ? s->commandLineScript
        : scriptName                                                    ? scriptName
                                                                        : "";
    g_runner.reset();
    s->abortRequested = 0;
    s->escapePressed = 0;
    std::string text;
    ScriptProgram program;
    ScriptFailure failure{ReadScriptFile(ScriptFilePath(s, name, fromCommandLine), text), 0};
    if (!failure) failure = LoadProgram(text, program);
    if (failure) {
        ReportScriptFailure(s, name, failure, fromCommandLine);
        return -1;
    }
    g_runner = std::make_unique<ScriptRunner>(std::move(program), name, fromCommandLine);
    g_runnerWasParked = false;
    return 0;
}

void StopScript(Session* s) {
    if (!g_runner) return;
    g_runner->stop(s);
    if (g_stepping)
        g_freeAfterStep = true;
    else
        g_runner.reset();
}

int16_t StepScript(Session* s) {
    if (!g_runner || g_stepping) return kScriptFinished;
    g_stepping = true;
    const int16_t result = g_runner->step(s);
    g_stepping = false;
    if (g_freeAfterStep) g_runner.reset();
    g_freeAfterStep = false;
    if (!g_runner) return kScriptFinished;
    if (result == kScriptParked) g_parked = std::move(g_runner);
    return result;
}

// An Escape or Cancel during the session command ended that command, not the script.
int16_t ResumeScript(Session* s) {
    if (!g_parked || g_runner) return -1;
    s->escapePressed = 0;
    s->abortRequested = 0;
    g_runner = std::move(g_parked);
    g_runner->resume();
    g_runnerWasParked = true;
    return 0;
}

// The script that made the call waits on where it was, in local mode; a logon script ends.
void CallEnded(Session* s) {
    if (!g_runner || g_stepping) return;
    if (g_runnerWasParked && !g_parked)
        g_parked = std::move(g_runner);
    else
        StopScript(s);
}

void StartRecording(Session* s) {
    if (g_recorder.start(s->recorderFileName)) {
        s->scriptRecording = 1;
        s->recorderWord1 = 0;
        return;
    }
    const std::string text = ScriptFailureText(s->recorderFileName, {kFileOpenError, 0});
    plat::messageBox(s->mainWindow, text.c_str(), "Error", plat::mb::ok | plat::mb::iconExclamation);
}

} // namespace

int16_t ScriptRun(int16_t operation, Session* s, int16_t, const char* scriptName) {
    switch (operation) {
    case kScriptStart: return StartScript(s, scriptName);
    case kScriptStep: return StepScript(s);
    case kScriptStop: StopScript(s); return 0;
    case kScriptResume: return ResumeScript(s);
    case kScriptCallEnded: CallEnded(s); return 0;
    default: return 0;
    }
}

void ScriptReceived(Session* s, const uint8_t* data, int16_t count) {
    if (g_runner && data && count > 0) g_runner->received(s, data, count);
}

void ScriptRecord(int16_t operation, Session* s, const uint8_t* data, int16_t count) {
    switch (operation) {
    case kRecordPause:
        g_recorder.togglePause();
        s->recorderWord1 = g_recorder.paused() ? 1 : 0;
        break;
    case kRecordStart: StartRecording(s); break;
    case kRecordStop:
        g_recorder.stop();
        s->scriptRecording = 0;
        s->recorderWord1 = 0;
        break;
    case kRecordReceived:
        if (data && count > 0) g_recorder.received(data, count);
        break;
    case kRecordTyped:
        if (data && count > 0) g_recorder.typed(s, data, count);
        break;
    default: break;
    }
}
