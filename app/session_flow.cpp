/*
 * Runs a session from start to end: opens the port, initialises the modem, dials or waits for a
 * call, runs the online loop, hangs up and decides what follows. RunSessionCommand goes through
 * StartSession, RunOnline and one of the two ending functions, and FinishSession then closes the
 * port or posts the next command. A command that arrives during local mode is handled inside the
 * running loop, so it only clears online and leaves its number in nextSessionCommand for the outer
 * run to post. activeSessionCommand is 0 in local mode, and g_currentSessionCommand selects how
 * the session ends.
 */
#include "app/session_flow.h"

#include "app/tool_bar.h"

#include "app/bar_texts.h"
#include "app/command_numbers.h"
#include "app/commands.h"
#include "app/mainwindow.h"
#include "app/online_loop.h"
#include "app/tick.h"
#include "app/tool_bar.h"
#include "comm/comm_op.h"
#include "comm/error_report.h"
#include "comm/lamps.h"
#include "comm/pacing.h"
#include "comm/port_lines.h"
#include "comm/port_setup.h"
#include "kit/util/util_api.h"
#include "modem/modem_tables.h"
#include "modem/progress_dialogs.h"
#include "platform/comm.h"
#include "platform/messages.h"
#include "platform/msgbox.h"
#include "platform/paint.h"
#include "platform/queue.h"
#include "platform/window.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr uint16_t kQueueBytes = 16384;
constexpr int16_t kUserKeptOtherPort = -3;
constexpr int16_t kAlreadyOnline = -99;
constexpr int16_t kDialFailed = -6;
constexpr int16_t kModemWithoutInit = 147;
constexpr int16_t kModemWithoutDtrDrop = 15;
constexpr int16_t kCarrierWatchStartSeconds = 6;
constexpr int16_t kDtrDropSeconds = 2;
constexpr int kClockPane = 0;
constexpr const char* kHostScript = "host.osp";

// The command the session handler runs; 0 asks for a full hang-up at its end.
int16_t g_currentSessionCommand = 0;

// Posted rather than called, so the command runs from the message queue and not inside the handler
// that is just ending. activeSessionCommand is set at once and already names the command while the
// message waits.
void PostCommand(Session* s, uint16_t command) {
    s->activeSessionCommand = int16_t(command);
    plat::postMessage(s->mainWindow, plat::wm::command, command, 0);
}

// The port index of an open port's name "COMn".
int16_t IndexOfPortName(const char* name) { return int16_t(name[3] - '1'); }

constexpr uint16_t kInitializingText = 948;
constexpr uint16_t kNoText = 20038;

// The inbound line ends, off while a modem table runs.
struct LineEndsOff {
    explicit LineEndsOff(Session* s) : s(s), crLf(s->terminalSettings.inboundCrLf), lfCr(s->InLFCR) {
        s->terminalSettings.inboundCrLf = 0;
        s->InLFCR = 0;
    }
    ~LineEndsOff() {
        s->terminalSettings.inboundCrLf = crLf;
        s->InLFCR = lfCr;
    }
    Session* s;
    int16_t crLf, lfCr;
};

// Does nothing but switch lamps in local mode. A completed table is turned into 0, because
// StartSession takes any other value as a failure. modemInitPending is cleared only on success, so
// after a failure the next session initialises again even with quickInit set.
int16_t InitModem(Session* s) {
    SetLamp(s, Lamp::IM, true);
    int16_t result = 0;
    if (s->activeSessionCommand != 0) {
        ShowStatusString(s, kInitializingText);
        LineEndsOff lineEnds(s);
        const int16_t echo = s->echoReceived;
        s->echoReceived = 0;
        result = RunModemTable(s, InitTable);
        s->echoReceived = echo;
        if (result == kStepCompleted) {
            ShowStatusString(s, kNoText);
            s->modemInitPending = 0;
            result = 0;
        }
    }
    SetLamp(s, Lamp::IM, false);
    SetLamp(s, Lamp::RD, false);
    SetLamp(s, Lamp::SD, false);
    return result;
}

// The Dial or Autoanswer dialog of the session command.
int16_t ConnectDialog(Session* s) {
    if (s->activeSessionCommand == 0) return 0;
    if (!s->answerMode) return RunDialDialog(s);
    const int16_t result = RunAutoAnswerDialog(s);
    if (result == 0) SetLamp(s, Lamp::OH, true);
    return result;
}

// The end common to both ways of ending a session.
void CommonEnd(Session* s) {
    SetCarrierPresent(s, 0);
    ClearPane(s, kClockPane);
    SetLamp(s, Lamp::OH, false);
    s->commandBusy = 0;
    s->online = 0;
    s->connectStartTime = -1;
    s->clockMinuteShown = -1;
    Tick(s);
    plat::setClassIcon(s->mainWindow, s->idleIcon);
    if (plat::isIconic(s->mainWindow)) plat::invalidateRect(s->mainWindow, nullptr, true);
}

} // namespace

// Chooses what follows a session: the port closed, the queued command posted, or a return to local
// mode. portWasOpen must be read before the session is ended. Without an open port no local mode
// is posted, so a port that cannot be opened is not tried over and over.
void FinishSession(Session* s, bool portWasOpen) {
    if (s->exitRequested || s->closePortAfterSession || !portWasOpen) {
        CommOp(OpClose, s, nullptr, 0);
        s->closePortAfterSession = 0;
        RefreshToolBar(s);
        // No local mode follows: a script waiting for this session goes on without a port
        // (its next use of the port fails in its own words) rather than waiting for ever.
        if (!s->exitRequested) {
            s->pendingScript[0] = '\0';
            RunOnline(s);
            EndOnline(s);
        }
    } else if (s->nextSessionCommand != 0) {
        PostCommand(s, uint16_t(s->nextSessionCommand));
    } else {
        PostCommand(s, cmd::connectLocal);
    }
    // A port that stays open has its events armed again, this time without the carrier change
    // OpenPortForSession asks for.
    if (s->commId != -1) PollCommEvent(kArmEvents, s, 0);
    g_currentSessionCommand = 0;
}

// True means the caller must return at once: local mode is running further up the stack. Clearing
// online lets its RunOnline end, and its FinishSession then posts the command stored here.
bool QueueBehindLocalMode(Session* s, uint16_t command) {
    if (!s->online || s->activeSessionCommand != 0) return false;
    s->abortRequested = 0;
    s->online = 0;
    s->scriptStopRequested = 0;
    s->nextSessionCommand = int16_t(command);
    return true;
}

void RunSessionCommand(plat::Hwnd window, uint16_t command) {
    Session* s = SessionOf(window);
    // While online the old value is kept, because QueueBehindLocalMode recognises local mode by
    // the 0 in it.
    if (!s->online) s->activeSessionCommand = int16_t(command);
    if (QueueBehindLocalMode(s, command)) return;
    if (s->exitRequested) { // the program is ending: no new session
        s->activeSessionCommand = 0;
        FinishSession(s, false);
        return;
    }
    const bool local = command == cmd::connectLocal || command == cmd::startScriptThenConnect;
    if (local) {
        s->activeSessionCommand = 0;
        SetCarrierWatch(s, 0);
    }
    g_currentSessionCommand = int16_t(command);
    s->nextSessionCommand = 0;
    s->scriptStopRequested = s->scriptStarting = s->scriptActive = 0;
    const int16_t savedAnswerMode = s->answerMode;
    s->answerMode = command == cmd::autoAnswer ? 1 : 0;
    // The script start is handled as Connect Local from here on, so it ends without hanging up.
    // pendingScript is left alone in this branch, as it already holds the script to run.
    if (command == cmd::startScriptThenConnect) {
        g_currentSessionCommand = cmd::connectLocal;
        s->scriptActive = s->scriptStarting = 1;
    } else {
        // Connect Local runs no logon script.
        if (s->activeSessionCommand != 0)
            std::snprintf(s->pendingScript, sizeof s->pendingScript, "%s", s->currentEntry.logonScript);
        else
            s->pendingScript[0] = '\0';
    }
    s->abortRequested = 0;
    const bool skipInit = s->preferences.quickInit && !s->modemInitPending;
    const int16_t started = StartSession(s, skipInit, false);
    const bool portWasOpen = s->commId != -1;
    if (started == 0) {
        // StartSession also answers 0 when it was aborted, and online is then not set, so the
        // result alone does not prove a connection.
        if (!s->abortRequested) {
            BeginOnline(s);
            RunOnline(s);
            EndOnline(s);
        }
    } else {
        // A start that failed runs no script: nothing would be left to clear its flags.
        s->scriptActive = s->scriptStarting = 0;
        s->pendingScript[0] = '\0';
    }
    s->abortRequested = 0;
    // A failed dial is cancelled, local mode leaves the line as it is, and everything else hangs
    // up fully. HangUpCommand zeroes g_currentSessionCommand during the loop, so even a local
    // session then takes the last branch.
    if (started == kDialFailed)
        EndSessionQuick(s, false);
    else if (g_currentSessionCommand == cmd::connectLocal)
        EndSessionQuick(s, true);
    else
        EndSession(s);
    // Restored only now because EndSession reads answerMode to decide whether to switch the
    // modem's answering off.
    if (command == cmd::autoAnswer) s->answerMode = savedAnswerMode;
    // An exit asked for meanwhile happens in the message loop once this command has returned.
    FinishSession(s, portWasOpen);
}

void InitializeModemCommand(plat::Hwnd window) {
    Session* s = SessionOf(window);
    if (QueueBehindLocalMode(s, cmd::initializeModem)) return;
    s->activeSessionCommand = cmd::initializeModem;
    // Set before the start, so that if the initialisation fails the next session does not skip it.
    s->modemInitPending = 1;
    s->nextSessionCommand = 0;
    s->abortRequested = 0;
    if (s->exitRequested) {
        FinishSession(s, false);
        return;
    }
    StartSession(s, false, true);
    const bool portWasOpen = s->commId != -1;
    s->abortRequested = 0;
    EndSessionQuick(s, true); // the line stays as the initialisation left it
    FinishSession(s, portWasOpen);
}

// Only sets flags; RunOnline sees online cleared, and the session command that called it does the
// actual hanging up.
void HangUpCommand(Session* s) {
    if (!s->online) return;
    s->online = 0;
    s->scriptStopRequested = 0;
    g_currentSessionCommand = 0;
}

void RunScriptCommand(plat::Hwnd window, uint16_t command) {
    Session* s = SessionOf(window);
    const char* name = command == cmd::hostMode ? kHostScript : s->scriptButtonName[command - cmd::firstScriptButton];
    std::snprintf(s->pendingScript, sizeof s->pendingScript, "%s", name);
    s->scriptStopRequested = 0;
    // A running loop picks the script up through these flags; a second RunOnline must not be
    // started inside it.
    if (s->online) {
        s->scriptActive = s->scriptStarting = 1;
        return;
    }
    RunOnline(s);
    s->abortRequested = 0;
    EndOnline(s);
    EndSession(s);
    RefreshToolBar(s);
    if (s->commId != -1) PollCommEvent(kArmEvents, s, 0);
    if (s->exitRequested) return; // the message loop ends the program
    // The port was closed on request, so local mode, which would open it again, is not posted.
    if (s->closePortAfterSession) {
        s->closePortAfterSession = 0;
        return;
    }
    PostCommand(s, cmd::connectLocal);
}

// Each step runs only if the one before answered 0: port, modem, connection. With noConnectDialog
// set commandBusy stays on, and the caller must end the session to clear it.
int16_t StartSession(Session* s, bool skipInitialisation, bool noConnectDialog) {
    s->sessionStarted = 1;
    if (s->online) return kAlreadyOnline;
    s->commandBusy = 1;
    RefreshToolBar(s);
    int16_t result = OpenPortForSession(s);
    if (result == 0 && !skipInitialisation && s->modemSettings.modemKind != kModemWithoutInit) result = InitModem(s);
    if (result == 0 && !noConnectDialog) result = ConnectDialog(s);
    if (result != 0 || s->abortRequested) return result;
    s->online = 1;
    TimeOfDay now;
    GETTIME(&now);
    s->connectStartTime = CONVERTTIMETOLONG(&now);
    ClearPane(s, kClockPane);
    s->clockMinuteShown = -1;
    Tick(s);
    if (!noConnectDialog) {
        s->commandBusy = 0;
        RefreshToolBar(s);
        s->carrierWatchDelay = kCarrierWatchStartSeconds;
    }
    return 0;
}

int16_t OpenPortForSession(Session* s) {
    s->inQueueSize = s->outQueueSize = kQueueBytes;
    if (s->commId != -1) {
        // portIndex counts from 0, so 2 gives "COM3". An open port with that name is kept and only
        // has its settings applied again below.
        char configured[12];
        std::snprintf(configured, sizeof configured, "COM%d", s->portSettings.portIndex + 1);
        if (std::strcmp(configured, s->portName) != 0) {
            std::snprintf(s->scratchText, sizeof s->scratchText, "ComPort %s Open \nDo You Want To Close It?",
                          s->portName);
            if (plat::messageBox(s->mainWindow, s->scratchText, "Warning",
                                 plat::mb::okCancel | plat::mb::iconQuestion) != plat::id::ok) {
                // The open port becomes this session's port, so the question is not asked again.
                s->portSettings.portIndex = IndexOfPortName(s->portName);
                return kUserKeptOtherPort;
            }
            CommOp(OpClose, s, nullptr, 0);
        }
    }
    if (s->commId == -1) {
        const int16_t status = CommOp(OpOpen, s, nullptr, 0);
        if (status < 0) return ReportError(s, kSeverityGiveUp, s->commStatus, s->commResult, plat::Hwnd::None, 0);
    }
    if (const int16_t applied = ApplyPortSettings(s); applied < 0) return applied;
    PollCommEvent(kArmEvents, s, kCarrierChange);
    return 0;
}

// With local set, sessionStarted stays on and the line is not touched, so a later EndSession can
// still hang up. Otherwise the dial is cancelled and DTR dropped.
int16_t EndSessionQuick(Session* s, bool local) {
    if (!s->sessionStarted) return 0;
    if (!local) {
        s->sessionStarted = 0;
        s->commandBusy = 1;
        RefreshToolBar(s);
        s->abortRequested = 0;
        if (s->commId != -1) {
            {
                LineEndsOff lineEnds(s);
                RunModemTable(s, CancelDialTable);
            }
            SetLamp(s, Lamp::AA, false);
            if (s->modemSettings.modemKind != kModemWithoutDtrDrop) DropDTR(s, kDtrDropSeconds);
        }
    }
    CommonEnd(s);
    return 0;
}

// Clearing sessionStarted first makes a second call do nothing. Dropping DTR is the quick way to
// hang up; the hang-up table runs as well unless quickHangup is set, and it is the only way for
// the modem kind that gets no DTR drop.
int16_t EndSession(Session* s) {
    if (!s->sessionStarted) return 0;
    s->sessionStarted = 0;
    s->commandBusy = 1;
    RefreshToolBar(s);
    s->abortRequested = 0;
    int16_t result = 0;
    if (s->commId != -1) {
        if (s->modemSettings.modemKind != kModemWithoutDtrDrop) DropDTR(s, kDtrDropSeconds);
        if (!s->quickHangup || s->modemSettings.modemKind == kModemWithoutDtrDrop) {
            LineEndsOff lineEnds(s);
            result = RunModemTable(s, HangupTable);
            if (s->answerMode) {
                result = RunModemTable(s, AnswerOffTable);
                SetLamp(s, Lamp::AA, false);
            }
        }
    }
    CommonEnd(s);
    return result;
}

int16_t DropDTR(Session* s, int16_t seconds) {
    CommOp(OpEscape, s, nullptr, plat::escape::clrDtr);
    WaitTicks(s, seconds);
    CommOp(OpEscape, s, nullptr, plat::escape::setDtr);
    return 0;
}
