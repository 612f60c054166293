/*
 * Judges the bytes that arrive during an XMODEM run and turns each verdict into a step result,
 * with currentState already set when the step must jump or retry. Faults go through XmodemRetry,
 * which works on the retryCount and stateParameter it shares with the steps. CheckStartChar,
 * unlike the other two checks, returns a plain code and leaves the jump or retry to TxStartChar. A
 * check may change the protocol in mid-run, so block size and check style have to be read from the
 * session afterwards.
 */
#include "comm/comm_op.h"
#include "comm/engine/rates.h"
#include "comm/error_report.h"
#include "comm/receive.h"
#include "transfer/progress.h"
#include "transfer/xymodem/block.h"
#include "transfer/xymodem/xmodem.h"
#include "transfer/xymodem/xmodem_states.h"

int16_t XmodemRetry(Session* s, int16_t errorClass, int16_t code) {
    if (errorClass != 0) ReportError(s, kSeverityShow, errorClass, code, s->progressDialog, kFieldLastError);
    CommOp(OpFlush, s, nullptr, 0);
    CommOp(OpFlush, s, nullptr, 1);
    // An abort ends the run without counting a try. Otherwise the count rises before the test: the
    // 15th failure gives 15 > 15 and goes on, the 16th gives 16 > 15 and ends the run.
    if (s->abortRequested == 1 || ++s->retryCount > kRetryLimit) return GoTo(s, FailureStateOf(s));
    ReceiveWithTimeout(s, s->workBuffer, 1024, 0, int16_t(BlockTimeoutSeconds(s) + 5));
    ShowTransferNumber(s, kFieldRetries, s->retryCount);
    // The parameter belongs to the table row of the failed state: a fault in kTxAnswer resumes at
    // kTxSendBlock, one in kRxSendAck at itself.
    s->currentState = s->stateParameter;
    return kStepRetry;
}

int16_t FailureStateOf(const Session* s) {
    return s->protocol == kYModemG && s->transferDirection == 1547 ? kGDiscardInput : kFailureEnd;
}

bool GaveUp(const Session* s) { return s->currentState == kFailureEnd || s->currentState == FailureStateOf(s); }

int16_t SetupBlockSizes(Session* s) {
    s->blockHeaderLength = kBlockHeaderBytes;
    switch (s->protocol) {
    case kXModem: SetBlockSize(s, 128); return kRxSendNak;
    case kXModemCrc: SetBlockSize(s, 128); return s->estimateFromProgress == 1 ? kRxSendC : kRxSendNak;
    case kXModem1K: SetBlockSize(s, 1024); return s->estimateFromProgress == 1 ? kRxSendC : kRxSendNak;
    case kYModem:
    case kYModemBatch: SetBlockSize(s, 128); return s->estimateFromProgress == 1 ? kRxSendCHeader : kRxSendNak;
    case kYModemG: SetBlockSize(s, 128); return kRxSendG;
    default: return kFailureEnd;
    }
}

// The block size follows the first byte; the check stays the one the start character
// asked for, so a checksum receiver takes 1K blocks with a checksum. Only a good block
// clears the retries: a sender of blocks that only start well still runs out of them.
int16_t CheckFirstByte(Session* s, uint8_t byte) {
    switch (byte) {
    case kSoh: SetBlockSize(s, 128); return 0;
    case kStx:
        if (s->protocol == kXModemCrc) {
            s->protocol = kXModem1K;
            ShowProtocolText(s);
        }
        SetBlockSize(s, 1024);
        return 0;
    case kEot: return GoTo(s, IsBatchProtocol(s->protocol) ? kRxAckEot : kRxEndOfTransfer);
    case kCan: return GoTo(s, kCancelledByPeer);
    default: {
        const int16_t result = XmodemRetry(s, kClassOther, byte == kNak ? kTextNakReceived : kTextInvalidData);
        // The retry has already set currentState to the row's parameter. It is replaced so that
        // the sender is asked with G again, but not after giving up, since that would overwrite
        // the end state and keep the run alive.
        if (s->protocol == kYModemG && !GaveUp(s)) s->currentState = kRxSendG;
        return result;
    }
    }
}

int16_t CheckStartChar(Session* s, uint8_t c) {
    if (c == kCan) return kCancelledByPeer;
    const bool crcFamily = s->protocol == kXModemCrc || s->protocol == kXModem1K;
    if (s->protocol == kXModem && c == kCrcStart) {
        s->protocol = kXModemCrc;
        SetBlockSize(s, 128);
        ShowProtocolText(s);
        return 0;
    }
    if (crcFamily && c == kNak) {
        s->protocol = kXModem;
        SetBlockSize(s, 128);
        ShowProtocolText(s);
        return 0;
    }
    const bool accepted = (s->protocol == kXModem && c == kNak) || (crcFamily && c == kCrcStart) ||
        ((s->protocol == kYModem || s->protocol == kYModemBatch) && c == kCrcStart) ||
        (s->protocol == kYModemG && c == kGStart);
    if (accepted) return 0;
    // TxStartChar passes these fields on to XmodemRetry, the same path it takes after a timeout,
    // so they must be set before the code is returned.
    s->errorSeverity = kSeverityShow;
    s->commStatus = kClassOther;
    s->commResult = kTextCharacterInvalid;
    return kTextCharacterInvalid;
}

int16_t CheckAck(Session* s, uint8_t c) {
    if (c == kCan) return GoTo(s, kCancelledByPeer);
    if (c == kAck && s->protocol != kYModemG) return 0;
    return XmodemRetry(s, kClassOther, kTextInvalidData);
}
