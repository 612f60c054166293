// The start both directions of a transfer share.
#include "comm/comm_op.h"
#include "transfer/progress.h"
#include "transfer/xymodem/steps.h"

// Puts the shared transfer fields back to their starting values, so no abort, error or count
// carries over from an earlier run. The direction stored here is what later steps such as
// BetweenFiles and GDiscardInput test.
void BeginTransfer(Session* s, int16_t direction) {
    s->abortRequested = 0;
    s->errorSeverity = 0;
    s->transferOk = 1;
    s->estimateFromProgress = 1;
    s->sendBlockNumber = 1;
    s->retryCount = 0;
    s->transferDirection = direction;
    s->filePosition = 0;
    CommOp(OpFlush, s, nullptr, 0);
    CommOp(OpFlush, s, nullptr, 1);
    ShowProtocolText(s);
    s->transferClock = 0;
    s->transferElapsed = -1;
}
