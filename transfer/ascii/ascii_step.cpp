/*
 * Runs the ASCII transfer one state at a time for both directions. AsciiStep names the send states
 * and the end state, and every other state goes to the receiver, whose own default is the failure
 * end. The failure end and the timeout test are kept here because both halves use them.
 */
#include "transfer/ascii/ascii.h"

#include "comm/engine/rates.h"
#include "comm/error_report.h"
#include "comm/receive.h"
#include "transfer/ascii/ascii_states.h"
#include "transfer/ascii/ascii_steps.h"
#include "transfer/progress.h"
#include "transfer/xymodem/steps.h"

// The result -2 alone does not tell a quiet line from a broken one; commResult does.
bool EndedInTime(const Session* s, int16_t result) {
    return result == -2 && (s->commResult == kTextTimeout || s->commResult == kTextDataTruncation);
}

int16_t AsciiFailureEnd(Session* s, Lamp lamp) {
    SetLamp(s, lamp, false);
    s->abortRequested = 0;
    s->transferOk = 0;
    ReceiveWithTimeout(s, s->workBuffer, kDiscardBytes, 0, BlockTimeoutSeconds(s));
    CloseTransferFile(s);
    s->scriptResult = kScriptResultTransferFailed;
    return 0;
}

int16_t AsciiStep(Session* s) {
    switch (s->currentState) {
    case kAsciiTxStart:
    case kAsciiTxRead:
    case kAsciiTxSend:
    case kAsciiTxWaitForRoom:
    case kAsciiTxEndOfFile:
    case kAsciiTxFailureEnd: return AsciiSendStep(s);
    case kEndState: s->transferClock = -1; return 0;
    default: return AsciiReceiveStep(s);
    }
}
