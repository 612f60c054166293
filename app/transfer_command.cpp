/*
 * Carries a send or receive from the menu command to the transfer dialog. The working path is
 * entered first, then the file or batch is chosen as the protocol requires, and the dialog runs
 * the transfer itself. The Session is marked busy around all of it, so the tool bar stays disabled
 * until the end.
 */
#include "app/transfer_command.h"

#include "app/command_numbers.h"
#include "app/tool_bar.h"
#include "dialogs/file_pickers.h"
#include "platform/memory.h"
#include "transfer/batch_file_dialog.h"
#include "transfer/batch_list.h"
#include "transfer/progress.h"
#include "transfer/protocol_dialog.h"
#include "transfer/run_transfer.h"
#include "transfer/transfer_dialog.h"
#include "transfer/transfer_files.h"

namespace {

// The flags must be set before the refresh, which reads them to enable or disable the buttons.
void setBusy(Session* s, bool busy) {
    s->transferActive = busy ? 1 : 0;
    s->commandBusy = busy ? 1 : 0;
    RefreshToolBar(s);
}

// The file the user picks, opened for the protocol; 0 after Cancel or when it cannot be
// opened (which is said).
int16_t pickAndOpen(Session* s, FilePicker picker, plat::FileAccess access) {
    char path[kFilePropertySize] = {};
    if (PickFile(s, picker, "*.*", path, sizeof path) != 1) return 0;
    if (OpenTransferFile(s, path, access)) return 1;
    ShowFileError(s, "File Open Error", access == plat::FileAccess::Read ? "Send File..." : "Receive File...");
    return 0;
}

int16_t sendFiles(Session* s) {
    EnterSendPath(s);
    if (s->protocol > 4) {
        if (RunBatchFileDialog(s) != 1) return 0;
    } else {
        if (pickAndOpen(s, FilePicker::SendFile, plat::FileAccess::Read) != 1) return 0;
        if (TakesBatchList(s->protocol)) { // a YModem file goes with its header, as a batch of one
            s->batchList = MakeBatchList({s->transferFileName});
            // The batch list carries the file's name, so the handle from the picker is closed and
            // marked as none.
            plat::lclose(s->transferFile);
            s->transferFile = -1;
        }
    }
    RunTransferDialog(s, cmd::sendFile);
    // The list lives for one transfer; taking globalFree's result clears the handle.
    if (s->batchList != plat::HGlobal::None) s->batchList = plat::globalFree(s->batchList);
    return 1;
}

int16_t receiveFiles(Session* s) {
    EnterReceivePath(s);
    if (!TakesBatchList(s->protocol) && pickAndOpen(s, FilePicker::ReceiveFile, plat::FileAccess::ReadWrite) != 1)
        return 0;
    RunTransferDialog(s, cmd::receiveFile);
    return 1;
}

} // namespace

int16_t RunTransferCommand(Session* s, int16_t command) {
    if (command != cmd::sendFile && command != cmd::receiveFile) return 1;
    s->pendingTransfer = 0;
    setBusy(s, true);
    int16_t result = 0;
    // With prompts off the protocol dialog is skipped. Cancelling it leaves result 0 and still
    // reaches the setBusy below.
    if (!s->preferences.prompts || RunProtocolDialog(s) == 1)
        result = command == cmd::sendFile ? sendFiles(s) : receiveFiles(s);
    setBusy(s, false);
    return result;
}

void StartAutoReceive(Session* s) {
    setBusy(s, true);
    EnterReceivePath(s);
    RunTransferDialog(s, cmd::receiveFile);
    setBusy(s, false);
}
