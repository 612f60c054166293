/*
 * Runs a modem conversation inside a modal progress dialog. The Run functions store the Session
 * and a conversation in file-level variables and open the dialog, whose procedure posts itself
 * kBegin, runs the conversation on that message and ends the dialog with its result. Button
 * messages are therefore handled while the conversation is still on the stack: they set flags or
 * hide windows, and the redial loop looks at abortRequested between its steps. Because the
 * variables are shared, only one progress dialog may run at a time.
 */
#include "modem/progress_dialogs.h"

#include "comm/comm_op.h"
#include "comm/error_report.h"
#include "comm/lamps.h"
#include "comm/receive.h"
#include "common/program_messages.h"
#include "kit/util/util_api.h"
#include "modem/modem_tables.h"
#include "modem/reply_reader.h"
#include "platform/dialog.h"
#include "platform/messages.h"
#include "platform/msgbox.h"
#include "platform/queue.h"
#include "platform/resources.h"
#include "platform/window.h"

#include <cstdio>

namespace {

constexpr unsigned kTitleField = 107, kNumberField = 53, kRedialsField = 54, kTimeField = 55, kLastErrorField = 56;
constexpr unsigned kBackgroundButton = 46;
constexpr uint16_t kBegin = plat::wm::user + 40; // the conversation starts once the dialog is up
constexpr uint16_t kDialingText = 950, kWaitingForAnswerText = 949;
constexpr int16_t kPauseDiscardLimit = 79;

using plat::ControlKind;

// The fields for titles, numbers and replies carry noPrefix, so an ampersand in such text is shown
// as it is instead of underlining the next letter.
const plat::ControlTemplate kDialControls[] = {
    {ControlKind::Static, plat::kNoId, "Dialing:", 6, 6, 64, 8},
    {ControlKind::Static, kTitleField, "", 72, 6, 110, 8, plat::ds::noPrefix},
    {ControlKind::Static, plat::kNoId, "Phone Number:", 6, 18, 64, 8},
    {ControlKind::Static, kNumberField, "", 72, 18, 110, 8, plat::ds::noPrefix},
    {ControlKind::Static, plat::kNoId, "Redials Remaining:", 6, 30, 64, 8},
    {ControlKind::Static, kRedialsField, "", 72, 30, 110, 8},
    {ControlKind::Static, plat::kNoId, "Time Remaining:", 6, 42, 64, 8},
    {ControlKind::Static, kTimeField, "", 72, 42, 110, 8},
    {ControlKind::Static, plat::kNoId, "Last Error:", 6, 54, 64, 8},
    {ControlKind::Static, kLastErrorField, "None", 72, 54, 110, 8, plat::ds::noPrefix},
    {ControlKind::PushButton, kBackgroundButton, "&Background", 40, 70, 50, 14, plat::ds::tabStop},
    {ControlKind::PushButton, plat::id::cancel, "Cancel", 100, 70, 50, 14, plat::ds::tabStop | plat::ds::defaultButton},
};
// Both templates use the same controls, so the functions that fill the title, redial and time
// fields work on either dialog.
const plat::DialogTemplate kDialTemplate{"Dial...", 0, 0, 190, 90, kDialControls, true};
const plat::DialogTemplate kBatchTemplate{"Batch Dial...", 0, 0, 190, 90, kDialControls, true};

const plat::ControlTemplate kAnswerControls[] = {
    {ControlKind::Static, plat::kNoId, "Auto Answer mode.", 6, 8, 140, 8, plat::ds::centered},
    {ControlKind::Static, plat::kNoId, "Waiting for a caller.", 6, 20, 140, 8, plat::ds::centered},
    {ControlKind::PushButton, kBackgroundButton, "&Background", 20, 38, 50, 14, plat::ds::tabStop},
    {ControlKind::PushButton, plat::id::cancel, "Cancel", 82, 38, 50, 14, plat::ds::tabStop | plat::ds::defaultButton},
};
const plat::DialogTemplate kAnswerTemplate{"Autoanswer...", 0, 0, 152, 58, kAnswerControls, true};

Session* g_session = nullptr;
bool g_started = false;

void showStatusString(Session* s, uint16_t number) {
    if (s->statusBar != plat::Hwnd::None)
        plat::sendMessage(s->statusBar, um::showString, 0,
                          plat::LParam(plat::makeLong(uint16_t(plat::kProgramInstance), number)));
}

void showDuration(Session* s, plat::Hwnd dialog, int32_t seconds) {
    char text[16];
    SETTIME(s, text, seconds);
    plat::setDlgItemText(dialog, kTimeField, text);
}

// The inbound line-ending conversions and the echo, off for a conversation.
struct SavedLineEnds {
    // The two conversions are switched off here, but the echo is only saved; the code that runs
    // the table clears it. The destructor puts all three back on every way out.
    explicit SavedLineEnds(Session* s)
        : s(s), crLf(s->terminalSettings.inboundCrLf), lfCr(s->InLFCR), echo(s->echoReceived) {
        s->terminalSettings.inboundCrLf = 0;
        s->InLFCR = 0;
    }
    ~SavedLineEnds() {
        s->terminalSettings.inboundCrLf = crLf;
        s->InLFCR = lfCr;
        s->echoReceived = echo;
    }
    Session* s;
    int16_t crLf, lfCr, echo;
};

// One run of a table with Parity Check and the echo off, as the dial asks.
int16_t runWithoutParityCheck(Session* s, const StateRow* table) {
    // Only parityCheck is put back here. The echo stays off until the caller's SavedLineEnds goes
    // out of scope, so a caller needs one alive around this call.
    const int16_t parityCheck = s->portSettings.parityCheck;
    s->portSettings.parityCheck = 0;
    if (s->CarrierType == 0) s->carrierWatch = 0;
    s->echoReceived = 0;
    const int16_t result = RunModemTable(s, table);
    s->portSettings.parityCheck = parityCheck;
    return result;
}

// The pause between attempts: what arrives meanwhile is read and thrown away.
void pauseBeforeRedial(Session* s) {
    // The read gets one second more than the pause: 10 seconds in estimatedSeconds go with a
    // time-out of 11. Running into that time-out is the normal end of a pause, so the error it
    // leaves is cleared.
    s->estimatedSeconds = s->preferences.pauseSeconds;
    uint8_t discarded[2 * kPauseDiscardLimit + 1];
    ReceiveWithTimeout(s, discarded, kPauseDiscardLimit, 0, int16_t(s->preferences.pauseSeconds + 1));
    ClearPendingError(s);
    s->estimatedSeconds = -1;
}

int16_t dialWithRedials(Session* s, plat::Hwnd dialog) {
    ShowDialTarget(s, dialog);
    s->estimatedSeconds = 0;
    SavedLineEnds saved(s);
    int16_t result = kStepFatal;
    // A redialCount of 2 gives three attempts, shown with 2, 1 and 0 redials left. The count drops
    // only after a failure, and no pause follows the last attempt.
    for (int attempts = s->preferences.redialCount + 1; attempts != 0;) {
        ShowRedialsLeft(dialog, attempts - 1);
        SetLamp(s, Lamp::OH, true);
        showStatusString(s, kDialingText);
        showDuration(s, dialog, s->preferences.timeoutSeconds);
        result = DialOnce(s);
        s->estimatedSeconds = -1;
        // Leaving the loop here skips the lines below, so after a connection Lamp::OH and the
        // status text stay on.
        if (result == kStepCompleted) {
            result = 0;
            break;
        }
        showStatusString(s, 0);
        SetLamp(s, Lamp::OH, false);
        // A cancel can come during the dial or during the pause, so it is tested after each. The
        // result of the failed dial is then what the dialog answers.
        if (s->abortRequested) break;
        if (--attempts > 0 && s->preferences.pauseSeconds != 0) {
            pauseBeforeRedial(s);
            if (s->abortRequested) break;
        }
    }
    return result;
}

int16_t waitForCaller(Session* s) {
    SavedLineEnds saved(s);
    s->echoReceived = 0;
    showStatusString(s, kWaitingForAnswerText);
    runWithoutParityCheck(s, AnswerTable);
    return 0;
}

// Brings the main window back when it was minimised during the conversation.
void returnFromIconic(Session* s, plat::Hwnd dialog) {
    // A batch keeps the window minimised, since its next dial may follow at once. Otherwise the
    // main window must be enabled before it gets the focus: as the owner of a modal dialog it is
    // disabled, and a disabled window cannot take it.
    if (!plat::isIconic(s->mainWindow) || !s->preferences.returnFromIconic || s->batchDialActive) return;
    plat::showWindow(dialog, plat::ShowCommand::Hide);
    plat::showWindow(s->mainWindow, plat::ShowCommand::Restore);
    plat::enableWindow(s->mainWindow, true);
    plat::setFocus(s->mainWindow);
}

// The conversation of the progress dialog that runs now.
ProgressConversation g_conversation = nullptr;

plat::LResult progressProc(plat::Hwnd dialog, uint16_t message, plat::WParam wParam, plat::LParam) {
    Session* s = g_session;
    switch (message) {
    case plat::wm::initDialog:
        g_started = false;
        s->progressDialog = dialog;
        // Running the conversation inside initDialog would keep the dialog from being shown until
        // the conversation was over.
        plat::postMessage(dialog, kBegin, 0, 0);
        return 1;
    case kBegin: {
        g_started = true;
        const int16_t result = g_conversation(s, dialog);
        // Cleared before the dialog ends, so that a later reply goes to the status bar and not to
        // a window that is gone.
        s->progressDialog = plat::Hwnd::None;
        returnFromIconic(s, dialog);
        plat::endDialog(dialog, result);
        return 1;
    }
    case plat::wm::command:
        // Before kBegin there is no conversation to cancel or to put in the background, so early
        // presses are swallowed.
        if (!g_started) return 1;
        if (wParam == plat::id::cancel) {
            // Cancel does not end the dialog itself, because the conversation still uses it. The
            // flags make the conversation return, and the kBegin case then closes the dialog.
            s->abortRequested = 1;
            s->escapePressed = 1;
        } else if (wParam == kBackgroundButton && !plat::isIconic(s->mainWindow)) {
            // The dialog is hidden, not ended, so the conversation goes on. The main window is
            // enabled again because the dialog had disabled it, and the user must be able to
            // restore it.
            plat::showWindow(s->mainWindow, plat::ShowCommand::Minimize);
            plat::showWindow(dialog, plat::ShowCommand::Hide);
            plat::enableWindow(s->mainWindow, true);
        }
        return 1;
    default: return 0;
    }
}

int16_t answerConversation(Session* s, plat::Hwnd) { return waitForCaller(s); }

int16_t runProgress(Session* s, const plat::DialogTemplate& dialog, ProgressConversation conversation) {
    g_session = s;
    g_conversation = conversation;
    return int16_t(plat::dialogBoxIndirect(dialog, s->mainWindow, progressProc));
}

} // namespace

int16_t RunDialDialog(Session* s) { return runProgress(s, kDialTemplate, dialWithRedials); }

int16_t RunAutoAnswerDialog(Session* s) { return runProgress(s, kAnswerTemplate, answerConversation); }

int16_t RunBatchProgressDialog(Session* s, ProgressConversation conversation) {
    return runProgress(s, kBatchTemplate, conversation);
}

void ShowDialTarget(Session* s, plat::Hwnd dialog) {
    plat::setDlgItemText(dialog, kTitleField, s->currentEntry.title);
    char number[64];
    // Prefix and number are each cut to 25 characters, so at most 50 and the terminator go into
    // the 64 bytes.
    std::snprintf(number, sizeof number, "%.25s%.25s", s->modemSettings.dialPrefix, s->currentEntry.phoneNumber);
    plat::setDlgItemText(dialog, kNumberField, number);
}

void ShowRedialsLeft(plat::Hwnd dialog, int count) { plat::setDlgItemInt(dialog, kRedialsField, count, false); }

void ShowTimeLeft(Session* s, plat::Hwnd dialog, int32_t seconds) { showDuration(s, dialog, seconds); }

void ShowProgressStatus(Session* s, uint16_t stringNumber) { showStatusString(s, stringNumber); }

int16_t DialOnce(Session* s) {
    // Saving here lets a caller dial without dialWithRedials. Inside that function the two saves
    // nest: this one puts back the zeros it found, and the outer one the user's settings.
    SavedLineEnds saved(s);
    FlushModemLine(s);
    CheckPortErrors(s);
    return runWithoutParityCheck(s, DialTable);
}
