// The sender's steps shared by the single-file and the batch tables.

#include "app/command_numbers.h"
#include "comm/comm_op.h"
#include "comm/engine/rates.h"
#include "comm/error_report.h"
#include "comm/lamps.h"
#include "platform/files.h"
#include "transfer/progress.h"
#include "transfer/xymodem/block.h"
#include "transfer/xymodem/line_io.h"
#include "transfer/xymodem/steps.h"
#include "transfer/xymodem/xmodem.h"
#include "transfer/xymodem/xmodem_states.h"

#include <algorithm>
#include <cstring>

namespace {

// YModem G gets no ACK for its blocks, so its end of file goes through the flow step instead of
// straight to EOT.
int16_t endOfFileState(const Session* s) { return s->protocol == kYModemG ? kTxGEndOfFile : kTxSendEot; }

// The negative write result serves as the error class; being non-zero, it makes XmodemRetry report
// the fault.
int16_t writeFailed(Session* s, int16_t result) { return XmodemRetry(s, result, s->commResult); }

// The answer to a block, EOT or header, waited for a bounded time.
bool waitAnswer(Session* s, int16_t timeout) {
    SetLamp(s, Lamp::RD, true);
    const bool came = WaitForChars(s, 1, 0, timeout);
    SetLamp(s, Lamp::RD, false);
    return came;
}

} // namespace

int16_t TxStart(Session* s) {
    if (!s->workBuffer) return GoTo(s, kFailureEnd);
    BeginTransfer(s, int16_t(cmd::sendFile));
    // Only the block sizes matter here; the returned state is the receiver's start state and is
    // dropped.
    SetupBlockSizes(s);
    if (IsBatchProtocol(s->protocol)) {
        s->batchCursor = 0;
        return 0;
    }
    ShowTransferProgress(s, 0);
    return 0;
}

int16_t TxStartChar(Session* s, int16_t timeout) {
    const bool came = WaitForChars(s, 1, 0, timeout);
    const int16_t judged = came ? CheckStartChar(s, s->workBuffer[0]) : int16_t(-1);
    // The cancel code is also non-zero, so it must be tested before the general case, or a CAN
    // would be retried as a bad character.
    if (judged == kCancelledByPeer) return GoTo(s, kCancelledByPeer);
    if (judged != 0) return XmodemRetry(s, s->commStatus, s->commResult);
    s->estimateFromProgress = 0;
    s->retryCount = 0;
    return 1;
}

int16_t TxNextBlock(Session* s) {
    // A closed file marks the end of the data. With 128-byte blocks a 300-byte file closes on its
    // third read (44 bytes), and this test then ends it; a 256-byte file closes on the empty third
    // read in TxReadData, and the header already built for that block is not sent.
    if (s->transferFile < 0) return GoTo(s, endOfFileState(s));
    return BuildBlockHeader(s, s->workBuffer);
}

int16_t TxReadData(Session* s) {
    uint8_t* data = s->workBuffer + kBlockHeaderBytes;
    const int32_t n = plat::lread(s->transferFile, data, uint32_t(s->dataBlockSize));
    if (n == 0) {
        CloseTransferFile(s);
        return GoTo(s, endOfFileState(s));
    }
    if (n < 0) {
        ShowFileError(s, "File Processing Error", "YMODEMB/YMODEMG");
        return GoTo(s, kFailureEnd);
    }
    if (n < s->dataBlockSize) {
        // The padding must be in place before the check is appended, because the receiver computes
        // it over the full block. For 44 bytes in a 128-byte block, 84 pad bytes follow.
        std::memset(data + n, kPad, size_t(s->dataBlockSize - n));
        CloseTransferFile(s);
        ShowTransferNumber(s, kFieldRetries, 0);
    }
    return AppendBlockCheck(s);
}

int16_t TxSendBlock(Session* s) {
    const int16_t result = SendBlock(s, s->blockLength);
    if (result < 0) return writeFailed(s, result);
    SetLamp(s, Lamp::SD, true);
    if (s->protocol != kYModemG) return 0;
    // No answer will confirm this block, so the position moves on as soon as it is written.
    // Characters already waiting from the receiver select the other flow state.
    s->filePosition += s->dataBlockSize;
    return GoTo(s, ReceiveQueued(s) > 0 ? kTxGFlowWaiting : kTxGFlow);
}

int16_t TxAnswer(Session* s) {
    SetLamp(s, Lamp::SD, false);
    if (!waitAnswer(s, kAnswerWait)) return XmodemRetry(s, s->commStatus, s->commResult);
    const int16_t result = CheckAck(s, s->workBuffer[0]);
    if (result != 0) return result;
    // The position moves only after the ACK, so a block sent twice counts once. It counts padding
    // too: after three 128-byte blocks of a 300-byte file it is 384, and the display is capped at
    // 300.
    s->filePosition += s->dataBlockSize;
    ShowTransferProgress(s, s->transferFileSize > 0 ? std::min(s->filePosition, s->transferFileSize) : s->filePosition);
    s->retryCount = 0;
    return 0;
}

int16_t TxSendEot(Session* s) {
    const int16_t result = SendChar(s, kEot);
    SetLamp(s, Lamp::SD, false);
    return result < 0 ? writeFailed(s, result) : 0;
}

// The ACK of EOT, or in the batch table of header block 0.
int16_t TxAckOfEot(Session* s) {
    if (!waitAnswer(s, kAnswerWait)) return XmodemRetry(s, s->commStatus, s->commResult);
    if (s->workBuffer[0] != kAck) return XmodemRetry(s, kClassOther, kTextInvalidData);
    s->retryCount = 0;
    // In the batch table this state follows the header block, not an EOT, so its ACK is the point
    // where the size changes from the header's to 1024 for the data. The state test keeps the ACK
    // of a real EOT, kTxAckOfEotBatch, from doing the same.
    if (s->currentState == kTxAckOfEot && IsBatchProtocol(s->protocol)) SetBlockSize(s, 1024);
    return 0;
}
