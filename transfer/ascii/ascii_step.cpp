#include "transfer/ascii/ascii.h"

#include "comm/error_report.h"
#include "transfer/ascii/ascii_states.h"
#include "transfer/ascii/ascii_steps.h"

bool EndedInTime(const Session* s, int16_t result) {
    return result == -2 && (s->commResult == kTextTimeout || s->commResult == kTextDataTruncation);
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
