// The ends of every XMODEM run: success, failure (eight CANs), cancelled by the far side.

#include "comm/comm_op.h"
#include "comm/engine/rates.h"
#include "comm/receive.h"
#include "platform/files.h"
#include "transfer/progress.h"
#include "transfer/receive_file.h"
#include "transfer/xymodem/line_io.h"
#include "transfer/xymodem/steps.h"
#include "transfer/xymodem/xmodem_states.h"

#include <algorithm>
#include <iterator>

namespace {

void discardAndFlush(Session* s) {
    ReceiveWithTimeout(s, s->workBuffer, 16383, 0, BlockTimeoutSeconds(s));
    CommOp(OpFlush, s, nullptr, 1);
    CommOp(OpFlush, s, nullptr, 0);
}

// A failed batch receive leaves its partial file behind only when the preference keeps
// them; a single file was chosen by the user, who decides.
void closeFailedFile(Session* s) {
    const bool receiving = s->transferDirection == 1547 && s->transferFile >= 0 && IsBatchProtocol(s->protocol);
    CloseTransferFile(s);
    if (receiving) DeletePartialFile(s, s->transferFileName);
}

void failed(Session* s) {
    PostTransferOutcome(s, false);
    s->scriptResult = kScriptResultTransferFailed;
}

} // namespace

void SendCancels(Session* s) {
    uint8_t cancels[kCanCount];
    std::fill(std::begin(cancels), std::end(cancels), kCan);
    CommOp(OpWrite, s, cancels, kCanCount);
}

void CloseTransferFile(Session* s) {
    if (s->transferFile < 0) return;
    plat::lclose(s->transferFile);
    s->transferFile = -1;
}

int16_t FailureEnd(Session* s) {
    s->transferOk = 0;
    s->abortRequested = 0;
    discardAndFlush(s);
    SendCancels(s);
    DrainTransmitQueue(s, 2);
    closeFailedFile(s);
    s->abortRequested = 1;
    failed(s);
    return 0;
}

int16_t CancelledByPeer(Session* s) {
    s->transferOk = 0;
    s->abortRequested = 0;
    discardAndFlush(s);
    closeFailedFile(s);
    failed(s);
    return 0;
}

int16_t SuccessEnd(Session* s) {
    CloseTransferFile(s);
    PostTransferOutcome(s, true);
    return 0;
}
