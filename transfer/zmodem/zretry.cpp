// What every failure of a ZMODEM step goes through: the retry or the failure end, and the
// end state.

#include "comm/comm_op.h"
#include "comm/engine/rates.h"
#include "comm/error_report.h"
#include "comm/lamps.h"
#include "comm/receive.h"
#include "transfer/progress.h"
#include "transfer/receive_file.h"
#include "transfer/xymodem/line_io.h"
#include "transfer/xymodem/steps.h"
#include "transfer/xymodem/xmodem.h"
#include "transfer/zmodem/zline.h"
#include "transfer/zmodem/zmodem_states.h"
#include "transfer/zmodem/zsteps.h"

namespace {

bool receiving(const Session* s) { return s->transferDirection == 1547; }

void discardInput(Session* s) {
    const int16_t kept = s->abortRequested;
    // The abort flag is set aside so that a cancel already pending has no bearing on this read.
    s->abortRequested = 0;
    ReceiveWithTimeout(s, s->workBuffer, 16383, 0, BlockTimeoutSeconds(s));
    s->abortRequested = kept;
}

} // namespace

void ZReportText(Session* s, int16_t text) {
    ReportError(s, kSeverityShow, kClassTransfer, text, s->progressDialog, kFieldLastError);
}

int16_t ZmodemRetry(Session* s, int16_t errorClass, int16_t code) {
    if (errorClass != 0) ReportError(s, kSeverityShow, errorClass, code, s->progressDialog, kFieldLastError);
    // Both the port's queue and the read-ahead are dropped, or the next header search would start
    // in the remains of the broken frame.
    CommOp(OpFlush, s, nullptr, 1);
    EmptyZInput();
    // The count is raised before the test, so failures 1 to 15 are retried; an abort ends the run
    // without being counted.
    if (s->abortRequested == 1 || ++s->retryCount > kZRetryLimit) return GoTo(s, ZFailureState(s));
    ShowTransferNumber(s, kFieldRetries, s->retryCount);
    // The parameter comes from the row of the failed state: a fault in kZTxWaitPosition resumes at
    // kZTxSendFile and announces the file again.
    s->currentState = s->stateParameter;
    return kStepRetry;
}

int16_t ZmodemRetryText(Session* s, int16_t text) { return ZmodemRetry(s, kClassTransfer, text); }

int16_t ZFailureState(const Session* s) { return receiving(s) ? kZRxFailure : kZTxFailure; }

int16_t ZFailureEnd(Session* s) {
    CommOp(OpFlush, s, nullptr, 0);
    CommOp(OpFlush, s, nullptr, 1);
    SetLamp(s, Lamp::SD, false);
    SetLamp(s, Lamp::RD, false);
    s->transferOk = 0;
    // Cleared before the cancels go out, because ZWrite gives up on a full queue while an abort is
    // pending.
    s->abortRequested = 0;
    SendZCancel(s);
    // What the far side sent before it saw the cancel is thrown away, then the cancel is repeated
    // in case the first was missed.
    discardInput(s);
    SendZCancel(s);
    DrainTransmitQueue(s, 2);
    discardInput(s);
    if (receiving(s)) {
        // Read before the file is closed, so only a file that was open at the failure is handed to
        // DeletePartialFile, and only once it is closed.
        const bool open = s->transferFile >= 0;
        CloseTransferFile(s);
        if (open) DeletePartialFile(s, s->transferFileName);
    }
    CloseTransferFile(s);
    PostTransferOutcome(s, false);
    s->scriptResult = kScriptResultTransferFailed;
    return 0;
}

int16_t ZEndState(Session* s) {
    SetLamp(s, Lamp::SD, false);
    SetLamp(s, Lamp::RD, false);
    CloseTransferFile(s);
    // Frees the buffers and the escaper, so this has to be the last step of a run that uses them.
    EndZLine();
    s->transferClock = -1;
    return 0;
}

void ZProgress(Session* s) {
    s->bytesShown = s->filePosition;
    ShowTransferProgress(s, s->filePosition);
}
