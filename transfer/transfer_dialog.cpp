/*
 * Wraps RunTransfer in a modal progress dialog. RunTransferDialog fills g_dialog, the dialog
 * procedure posts itself kStartRun while initialising, and handling that message runs the whole
 * transfer before the dialog is ended. The buttons therefore act only when messages are handled
 * during the run, and they work through the session and its windows, not by ending the dialog. The
 * result comes back in g_dialog.succeeded. There is one g_dialog, so only one such dialog can be
 * up at a time.
 */
#include "transfer/transfer_dialog.h"

#include "kit/util/util_api.h"
#include "platform/dialog.h"
#include "platform/messages.h"
#include "platform/msgbox.h"
#include "platform/paint.h"
#include "platform/queue.h"
#include "platform/unattended.h"
#include "platform/window.h"
#include "transfer/progress.h"
#include "transfer/progress_bar.h"
#include "transfer/run_transfer.h"

namespace {

constexpr unsigned kBytesLabel = 107, kElapsedField = 59, kBackgroundButton = 46;
constexpr uint16_t kStartRun = plat::wm::user; // the run starts once the dialog is up

using plat::ControlKind;
using plat::ds::noPrefix;

const plat::ControlTemplate kControls[] = {
    {ControlKind::Static, plat::kNoId, "Filename:", 8, 8, 72, 8},
    {ControlKind::Static, kFieldFileName, "", 84, 8, 132, 8, noPrefix},
    {ControlKind::Static, kBytesLabel, "Bytes Received:", 8, 19, 72, 8},
    {ControlKind::Static, kFieldBytes, "None", 84, 19, 132, 8},
    {ControlKind::Static, plat::kNoId, "File Size:", 8, 30, 72, 8},
    {ControlKind::Static, kFieldFileSize, "Unknown", 84, 30, 132, 8},
    {ControlKind::Static, plat::kNoId, "Retries:", 8, 41, 72, 8},
    {ControlKind::Static, kFieldRetries, "None", 84, 41, 132, 8},
    {ControlKind::Static, plat::kNoId, "Elapsed Time:", 8, 52, 72, 8},
    {ControlKind::Static, kElapsedField, "", 84, 52, 132, 8},
    {ControlKind::Static, plat::kNoId, "CPS:", 8, 63, 72, 8},
    {ControlKind::Static, kFieldCps, "", 84, 63, 132, 8},
    {ControlKind::Static, plat::kNoId, "Estimated Time:", 8, 74, 72, 8},
    {ControlKind::Static, kFieldEstimate, "", 84, 74, 132, 8},
    {ControlKind::Static, plat::kNoId, "Transfer Protocol:", 8, 85, 72, 8},
    {ControlKind::Static, kFieldProtocol, "", 84, 85, 132, 8},
    {ControlKind::Static, plat::kNoId, "Last Error:", 8, 96, 72, 8},
    {ControlKind::Static, kFieldLastError, "None", 84, 96, 132, 8, noPrefix},
    {ControlKind::Static, kFieldProgressBar, "", 8, 110, 208, 14, plat::ds::ownerPainted},
    {ControlKind::PushButton, kBackgroundButton, "&Background", 52, 132, 54, 14,
     plat::ds::tabStop | plat::ds::defaultButton},
    {ControlKind::PushButton, plat::id::cancel, "Cancel", 118, 132, 54, 14, plat::ds::tabStop},
};
// The caption here fits a send, while the byte label in kControls fits a receive; initDialog
// replaces whichever is wrong for the direction.
const plat::DialogTemplate kTemplate{"Sending File", 0, 0, 224, 154, kControls};

struct DialogState {
    Session* s = nullptr;
    int16_t direction = kTransferSend;
    bool started = false;
    bool succeeded = false;
};
// The dialog procedure is given no session, so it finds it here. RunTransferDialog overwrites the
// whole record before each dialog.
DialogState g_dialog;

void toBackground(Session* s, plat::Hwnd dialog) {
    // Already minimised: a second press changes nothing.
    if (plat::isIconic(s->mainWindow)) return;
    plat::showWindow(s->mainWindow, plat::ShowCommand::Minimize);
    plat::showWindow(dialog, plat::ShowCommand::Hide);
    // A modal dialog keeps its owner disabled; with the dialog hidden, the main window has to take
    // input again or the user could not reach the program.
    plat::enableWindow(s->mainWindow, true);
    DrawTransferProgress(s->mainWindow, kProgressUpdate, 0, 0);
}

// A program minimised during the run comes back, or gets its own icon again.
void afterIconicRun(Session* s, plat::Hwnd dialog) {
    if (!plat::isIconic(s->mainWindow)) return;
    // With the preference on, the window is restored, enabled and given the focus; with it off, it
    // stays minimised and only its icon is set back to sessionIcon and repainted.
    if (s->preferences.returnFromIconic) {
        plat::showWindow(dialog, plat::ShowCommand::Hide);
        plat::showWindow(s->mainWindow, plat::ShowCommand::Restore);
        plat::enableWindow(s->mainWindow, true);
        plat::setFocus(s->mainWindow);
    } else {
        plat::setClassIcon(s->mainWindow, s->sessionIcon);
        plat::invalidateRect(s->mainWindow, nullptr, true);
    }
}

// Does not return until the transfer is over. started is set first because the command handler
// ignores the buttons until then.
void startRun(Session* s, plat::Hwnd dialog) {
    g_dialog.started = true;
    g_dialog.succeeded = RunTransfer(s, g_dialog.direction);
    // Cleared before the dialog is ended, so that the session does not keep the handle of a closed
    // window.
    s->progressDialog = plat::Hwnd::None;
    afterIconicRun(s, dialog);
    GENERATESOUND(s, 1);
    plat::endDialog(dialog, 1);
}

plat::LResult TRANSFERDLGPROC(plat::Hwnd dialog, uint16_t message, plat::WParam wParam, plat::LParam) {
    Session* s = g_dialog.s;
    switch (message) {
    case plat::wm::initDialog:
        s->progressDialog = dialog;
        if (g_dialog.direction == kTransferReceive) {
            plat::setWindowText(dialog, "Receiving File");
        } else {
            plat::setDlgItemText(dialog, kBytesLabel, "Bytes Sent:");
        }
        // Stores zeros before the first paint, so the bar does not start from an earlier
        // transfer's figures.
        DrawTransferProgress(plat::Hwnd::None, kProgressStore, 0, 0);
        // Posted, not called: the run would otherwise hold up initDialog, and the dialog would not
        // appear until the transfer had ended.
        plat::postMessage(dialog, kStartRun, 0, 0);
        return 1;
    case plat::wm::paint:
        DrawTransferProgress(plat::getDlgItem(dialog, kFieldProgressBar), kProgressDraw, 0, 0);
        return 0;
    case kStartRun: startRun(s, dialog); return 1;
    case plat::wm::command:
        // Before the run a Cancel would have no effect, since RunTransfer starts by setting
        // abortRequested to 0.
        if (!g_dialog.started) return 1;
        // Only raises the flag. The dialog stays until RunTransfer returns and startRun ends it.
        if (wParam == plat::id::cancel) s->abortRequested = 1;
        if (wParam == kBackgroundButton) toBackground(s, dialog);
        return 1;
    default: return 0;
    }
}

} // namespace

bool RunTransferDialog(Session* s, int16_t direction) {
    // Without a main window the dialog would have no owner, so the transfer runs directly.
    if (plat::unattendedRun() || s->mainWindow == plat::Hwnd::None) return RunTransfer(s, direction);
    g_dialog = {s, direction, false, false};
    // startRun ends the dialog with 1, so a negative answer means it failed. progressDialog is
    // reset before the unseen run, as there is no window to show progress in.
    if (plat::dialogBoxIndirect(kTemplate, s->mainWindow, TRANSFERDLGPROC) < 0) {
        s->progressDialog = plat::Hwnd::None;
        return RunTransfer(s, direction); // no dialog could be shown: the transfer runs unseen
    }
    return g_dialog.succeeded;
}
