#include "script/script_session.h"

#include "modem/current_entry.h"
#include "platform/messages.h"
#include "platform/msgbox.h"
#include "platform/queue.h"
#include "platform/timer.h"

namespace {

constexpr uint16_t kDialCommand = 1540;
constexpr uint16_t kHangUpCommand = 1542;
constexpr uint16_t kAutoAnswerCommand = 1548;
constexpr unsigned kAnswerTimer = 31;
constexpr unsigned kAnswerCheckMs = 200;

Session* g_answering = nullptr;
int32_t g_answerMsLeft = 0;
bool g_answerBegun = false; // the Auto Answer command has taken the port

// The main window's command, given as the user gives it.
void Command(Session* s, uint16_t command) { plat::sendMessage(s->mainWindow, plat::wm::command, command, 0); }

// Only local mode hands the port to a session command: a call already made owns it.
ScriptError CanStartSession(const Session* s) {
    if (s->mainWindow == plat::Hwnd::None || s->commId == -1 || !s->online) return kNeedsConnection;
    if (s->activeSessionCommand != 0) return kPortAlreadyConnected;
    return kScriptOk;
}

// The session command takes the port once local mode has ended: local mode is no longer
// online when the command was queued.
ScriptError StartSessionCommand(Session* s, uint16_t command) {
    Command(s, command);
    return s->online ? kDialingError : kScriptOk;
}

// Presses Cancel in the Autoanswer dialog once the wait has lasted its seconds; a caller
// that connected first ends the count.
void CountAnswerWait(plat::Hwnd hwnd, uint16_t, unsigned id, uint32_t) {
    Session* s = g_answering;
    g_answerMsLeft -= int32_t(kAnswerCheckMs);
    if (s->activeSessionCommand == kAutoAnswerCommand) g_answerBegun = true;
    const bool ended = g_answerBegun && s->activeSessionCommand != kAutoAnswerCommand;
    if (SessionConnected(s) || ended) { // a caller came, or the wait ended by itself
        plat::killTimer(hwnd, id);
        return;
    }
    if (g_answerMsLeft > 0 || s->progressDialog == plat::Hwnd::None) return;
    plat::sendMessage(s->progressDialog, plat::wm::command, plat::id::cancel, 0);
    plat::killTimer(hwnd, id);
}

} // namespace

ScriptError RequestDial(Session* s, const std::string& title) {
    if (ScriptError e = CanStartSession(s)) return e;
    if (!title.empty()) {
        DirectoryRecord record;
        if (!FindDirectoryEntry(s, title.c_str(), record)) return kDialingError;
        UseDirectoryRecord(s, record);
    }
    return StartSessionCommand(s, kDialCommand);
}

ScriptError RequestAnswer(Session* s, int32_t seconds) {
    if (seconds < 0) return kParameterError;
    if (ScriptError e = CanStartSession(s)) return e;
    if (ScriptError e = StartSessionCommand(s, kAutoAnswerCommand)) return e;
    if (seconds > 0) {
        g_answering = s;
        g_answerMsLeft = seconds * 1000;
        g_answerBegun = false;
        plat::setTimer(s->mainWindow, kAnswerTimer, kAnswerCheckMs, CountAnswerWait);
    }
    return kScriptOk;
}

bool RequestHangUp(Session* s) {
    if (!s->online || s->mainWindow == plat::Hwnd::None) return false;
    Command(s, kHangUpCommand);
    return !s->online;
}

bool SessionConnected(const Session* s) { return s->online && s->activeSessionCommand != 0; }
