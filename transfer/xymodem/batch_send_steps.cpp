// The sender's steps of the batch protocols: the next file, header block 0, the end of
// the batch and the YModem G flow control.

#include "comm/lamps.h"
#include "comm/receive.h"
#include "platform/files.h"
#include "transfer/batch_list.h"
#include "transfer/progress.h"
#include "transfer/transfer_files.h"
#include "transfer/xymodem/block.h"
#include "transfer/xymodem/line_io.h"
#include "transfer/xymodem/steps.h"
#include "transfer/xymodem/xmodem.h"
#include "transfer/xymodem/xmodem_states.h"
#include "transfer/xymodem/ymodem_header.h"

#include <cstring>
#include <string>

namespace {

constexpr int32_t kQueueRoom = 16384;
constexpr int kMessagesPerCheck = 25;
constexpr int16_t kEmptyHeaderTries = 2;

std::string currentPath(const Session* s) { return BatchEntry(s->batchList, int16_t(s->batchCursor - 1)); }

// The file's size and name in the dialog; false when it cannot be opened.
// Reads what the receiver sends while streaming: two CANs, or the user's cancel, end it.
bool cancelledWhileStreaming(Session* s) {
    if (ReceiveQueued(s) > 0) {
        const int16_t got = ReceiveWithTimeout(s, s->workBuffer, 16383, 0, 1);
        if (s->abortRequested == 1) return true;
        return (got >= 2 || s->receivedCount >= 2) && s->workBuffer[0] == kCan && s->workBuffer[1] == kCan;
    }
    for (int i = 0; i < kMessagesPerCheck; ++i)
        if (HandleOneMessage(s) != 0) break;
    return s->abortRequested == 1;
}

} // namespace

int16_t TxNextFile(Session* s) {
    if (s->batchCursor >= BatchListSize(s->batchList)) {
        s->transferFileName[0] = '\0';
        return GoTo(s, s->protocol == kYModemG ? kTxStartCharEndG : kTxStartCharEnd);
    }
    ++s->batchCursor;
    if (!OpenFileToSend(s, currentPath(s))) {
        ShowFileError(s, "Unable To Open File", "YMODEMB");
        return GoTo(s, kFailureEnd);
    }
    return 0;
}

int16_t TxBuildHeader(Session* s) {
    BuildHeader(s, s->currentState == kTxBuildHeader ? currentPath(s) : std::string(), s->transferFileSize);
    return 0;
}

int16_t TxSendHeader(Session* s) {
    const int16_t result = SendBlock(s, s->blockLength);
    if (result < 0) return XmodemRetry(s, result, s->commResult);
    SetLamp(s, Lamp::SD, true);
    if (s->protocol != kYModemG) return 0;
    return GoTo(s, s->currentState == kTxSendHeader ? kTxGAfterHeader : kTxGEndOfBatch);
}

// Every file has been acknowledged by now. A receiver that asks again gets the header
// again; one whose last ACK never comes (a peer that exits at once) is asked twice more.
int16_t TxAnswerEmptyHeader(Session* s) {
    SetLamp(s, Lamp::SD, false);
    const bool came = WaitForChars(s, 1, 0, kEmptyHeaderAnswerWait);
    if (came && s->workBuffer[0] != kAck) return GoTo(s, kTxBuildEmptyHeader);
    if (!came && s->retryCount++ < kEmptyHeaderTries) return GoTo(s, kTxSendEmptyHeader);
    PostTransferOutcome(s, true);
    return 0;
}

int16_t TxGFlow(Session* s) {
    if (s->currentState == kTxGEndOfFile) SetLamp(s, Lamp::SD, true);
    do {
        if (cancelledWhileStreaming(s)) return GoTo(s, kFailureEnd);
    } while (kQueueRoom - TransmitQueued(s) < s->blockLength);
    SetLamp(s, Lamp::SD, false);
    const int32_t queued = TransmitQueued(s);
    const int32_t sent = s->filePosition - queued;
    ShowTransferProgress(s, sent > s->transferFileSize ? s->transferFileSize : sent);
    s->retryCount = 0;
    if (queued == 0 && s->filePosition >= s->transferFileSize) return GoTo(s, kTxSendEot);
    return 0;
}

int16_t TxGEndOfBatch(Session* s) {
    while (TransmitQueued(s) > 0)
        if (cancelledWhileStreaming(s)) return GoTo(s, kFailureEnd);
    SetLamp(s, Lamp::SD, false);
    ShowTransferProgress(s, s->filePosition);
    s->retryCount = 0;
    PostTransferOutcome(s, true);
    return 0;
}
