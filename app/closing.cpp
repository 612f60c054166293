#include "app/closing.h"

#include "app/command_numbers.h"
#include "app/config.h"
#include "app/mainwindow.h"
#include "comm/comm_op.h"
#include "comm/error_report.h"
#include "dialogs/preferences_dialogs.h"
#include "kit/services/services_api.h"
#include "platform/clipboard.h"
#include "platform/messages.h"
#include "platform/queue.h"
#include "platform/timer.h"
#include "platform/window.h"
#include "script/script_engine.h"

namespace {

constexpr unsigned kTickTimer = 1;
constexpr int16_t kSaveStateOnly = 1;
constexpr int16_t kShowNormal = 1;
constexpr int16_t kShowMinimised = 2;
constexpr int16_t kShowMaximised = 3;

int16_t ShowStateOf(plat::Hwnd window) {
    if (plat::isZoomed(window)) return kShowMaximised;
    return plat::isIconic(window) ? kShowMinimised : kShowNormal;
}

// The Exit dialog asks, unless the configuration says not to, a command-line script ended
// the run, a quit came from outside or the desktop's session ends; then the stored "Save
// changes" decides as the dialog's box would.
int16_t AskBeforeExit(Session* s) {
    if (s->skipExitDialog || s->exitWithoutAsking || s->quitReceived || s->endSessionPending)
        return s->saveOnExit ? kExitAndSave : kExitOnly;
    return ExitDialog(s);
}

} // namespace

bool ProgramBusy(const Session& s) {
    return s.commandBusy || s.scriptActive || s.progressDialog != plat::Hwnd::None || s.transferActive || s.online ||
        s.batchDialActive || s.currentRow > 0 || s.nestedPumps > 0;
}

int16_t CloseProgram(plat::Hwnd window) {
    Session* s = SessionOf(window);
    plat::enableWindow(window, true);
    const int16_t answer = AskBeforeExit(s);
    if (answer == 0) {
        s->exitRequested = 0;
        return 0;
    }
    if (answer == kExitAndSave) s->showState = ShowStateOf(window);
    WriteConfiguration(s, answer == kExitAndSave ? kSaveEverything : kSaveStateOnly);
    plat::changeClipboardChain(window, s->nextClipboardViewer);
    plat::killTimer(window, kTickTimer);
    plat::showWindow(window, plat::ShowCommand::Hide);
    LOG_LOGFUNC(s, nullptr, log_op::close, 0);
    if (s->commId != -1) CommOp(OpClose, s, nullptr, 0);
    ScriptRecord(kRecordStop, s, nullptr, 0);
    // The stores, the CRC tables and the trace go when the message loop has ended, so
    // nothing still dispatched on the way out can reach freed memory.
    return 1;
}

void RequestExitAfterSession(plat::Hwnd window) {
    Session* s = SessionOf(window);
    ReportError(s, kSeverityGiveUp, kClassCancelled, kTextSequenceCancelled, plat::Hwnd::None, 0);
    plat::enableWindow(window, false);
    s->abortRequested = 1;
    s->online = 0;
    s->scriptStopRequested = 1;
    s->exitRequested = 1;
}

void OnClose(plat::Hwnd window) {
    Session* s = SessionOf(window);
    if (ProgramBusy(*s)) {
        RequestExitAfterSession(window);
        return;
    }
    if (CloseProgram(window)) {
        // FIXME: when the desktop asked to end the user's session (endSessionPending), it
        // is told to go on once the desktop interface offers that.
        plat::destroyWindow(window);
    } else if (s->portSettings.portIndex != -1) {
        s->closePortAfterSession = 0;
        s->activeSessionCommand = cmd::connectLocal;
        plat::postMessage(window, plat::wm::command, cmd::connectLocal, 0);
    }
    s->endSessionPending = 0;
}

void FinishOwedExit(plat::Hwnd window) {
    if (!plat::isWindow(window)) return;
    Session* s = SessionOf(window);
    if (s->exitRequested && !ProgramBusy(*s)) OnClose(window);
}
