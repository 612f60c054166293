// The receiver's steps shared by the single-file and the batch tables.

#include "app/command_numbers.h"
#include "comm/comm_op.h"
#include "comm/error_report.h"
#include "comm/lamps.h"
#include "platform/files.h"
#include "transfer/progress.h"
#include "transfer/xymodem/block.h"
#include "transfer/xymodem/line_io.h"
#include "transfer/xymodem/steps.h"
#include "transfer/xymodem/xmodem.h"
#include "transfer/xymodem/xmodem_states.h"

namespace {

int16_t sendWithLamp(Session* s, uint8_t c) {
    SetLamp(s, Lamp::SD, true);
    const int16_t result = SendChar(s, c);
    SetLamp(s, Lamp::SD, false);
    return result < 0 ? XmodemRetry(s, result, s->commResult) : 0;
}

// Where a failed wait or bad block goes, unless the retry step gave up.
int16_t afterFailure(Session* s, int16_t result, int16_t state) {
    if (GaveUp(s)) return result;
    return GoTo(s, state);
}

int16_t ackState(const Session* s) {
    if (s->protocol == kYModemG) return kRxFirstByte;
    return IsBatchProtocol(s->protocol) ? kRxSendAckBatch : kRxSendAck;
}

// A good block: the next in sequence is taken, a repeat of the last one (its ACK was lost)
// is acknowledged again and dropped, anything else ends the transfer.
int16_t takeInSequence(Session* s) {
    const uint8_t number = s->workBuffer[1];
    const uint8_t expected = uint8_t(s->sendBlockNumber);
    if (number == uint8_t(expected - 1)) return GoTo(s, ackState(s));
    if (number != expected) {
        ReportError(s, kSeverityShow, kClassOther, kTextInvalidPacketNumber, s->progressDialog, kFieldLastError);
        return GoTo(s, FailureStateOf(s));
    }
    s->sendBlockNumber = (s->sendBlockNumber + 1) % 256;
    s->lastBlockLength = s->dataBlockSize;
    s->filePosition += s->dataBlockSize;
    const int32_t shown =
        s->transferSizeKnown && s->filePosition > s->transferFileSize ? s->transferFileSize : s->filePosition;
    ShowTransferProgress(s, shown);
    return 0;
}

} // namespace

int16_t RxStart(Session* s) {
    if (!s->workBuffer) return GoTo(s, kFailureEnd);
    BeginTransfer(s, int16_t(cmd::receiveFile));
    s->estimatedSeconds = -1;
    return GoTo(s, SetupBlockSizes(s));
}

// The start characters (NAK, "C", "G"). They do not clear the retry count, so a sender
// that never starts ends the wait after the 16th try instead of never.
int16_t RxSendHandshake(Session* s, uint8_t c) { return sendWithLamp(s, c); }

int16_t RxFirstByte(Session* s) {
    if (!WaitForChars(s, 1, 0, kFirstByteWait)) {
        const int16_t result = XmodemRetry(s, s->commStatus, s->commResult);
        if (s->abortRequested == 1 || GaveUp(s)) return GoTo(s, FailureStateOf(s));
        s->returnState = s->currentState;
        if (s->estimateFromProgress == 1) return GoTo(s, SetupBlockSizes(s));
        return afterFailure(s, result, s->protocol == kYModemG ? kGDiscardInput : kRxNakAndReturn);
    }
    const int16_t judged = CheckFirstByte(s, s->workBuffer[0]);
    if (judged != 0) return judged;
    SetLamp(s, Lamp::RD, true);
    s->estimateFromProgress = 0;
    return 0;
}

int16_t RxRestOfBlock(Session* s) {
    const bool complete = WaitForChars(s, int16_t(s->blockLength - 1), 1, RestOfBlockWait(s));
    SetLamp(s, Lamp::RD, false);
    if (!complete) {
        const int16_t result = XmodemRetry(s, s->commStatus, s->commResult);
        s->returnState = s->currentState;
        if (s->protocol == kYModemG) return afterFailure(s, result, kRxSendGData);
        if (IsBatchProtocol(s->protocol)) return afterFailure(s, result, kRxSendC);
        return result;
    }
    const int16_t fault = CheckBlock(s, s->workBuffer);
    if (fault != 0) {
        const int16_t result = XmodemRetry(s, kClassOther, fault);
        s->returnState = s->currentState;
        return afterFailure(s, result, s->protocol == kYModemG ? FailureStateOf(s) : int16_t(kRxNakAndReturn));
    }
    s->retryCount = 0;
    return takeInSequence(s);
}

// Writes the block; the one that passes an announced length is cut there, and blocks
// wholly beyond it add nothing.
int16_t RxWriteData(Session* s) {
    int32_t n = s->lastBlockLength;
    if (s->transferSizeKnown && s->filePosition > s->transferFileSize) {
        n = s->lastBlockLength - (s->filePosition - s->transferFileSize);
        if (n < 0) n = 0;
    }
    if (n > 0 && plat::lwrite(s->transferFile, s->workBuffer + kBlockHeaderBytes, uint32_t(n)) != n) {
        ShowFileError(s, "File Processing Error", s->protocol == kYModemG ? "YMODEMG" : "YMODEMB");
        return GoTo(s, FailureStateOf(s));
    }
    return s->protocol == kYModemG ? GoTo(s, kRxFirstByte) : 0;
}

int16_t RxSendAck(Session* s) { return sendWithLamp(s, kAck); }

int16_t RxNakAndReturn(Session* s) {
    CommOp(OpFlush, s, nullptr, 1);
    const int16_t result = sendWithLamp(s, kNak);
    return result == 0 ? GoTo(s, s->returnState) : result;
}

int16_t RxEndOfTransfer(Session* s) {
    if (s->protocol != kYModemG) SendChar(s, kAck);
    DrainTransmitQueue(s, 2);
    return SuccessEnd(s);
}
