// The receiver's steps of the batch protocols: header block 0, between files, the
// YModem G drain.

#include "comm/error_report.h"
#include "comm/lamps.h"
#include "comm/receive.h"
#include "transfer/progress.h"
#include "transfer/receive_file.h"
#include "transfer/received_name.h"
#include "transfer/xymodem/block.h"
#include "transfer/xymodem/line_io.h"
#include "transfer/xymodem/steps.h"
#include "transfer/xymodem/xmodem.h"
#include "transfer/xymodem/xmodem_states.h"
#include "transfer/xymodem/ymodem_header.h"

#include <cstring>

namespace {

int16_t retryHeader(Session* s, int16_t errorClass, int16_t code) {
    const int16_t result = XmodemRetry(s, errorClass, code);
    s->returnState = s->currentState;
    return GaveUp(s) ? result : GoTo(s, kRxNakAndReturn);
}

int16_t refuseHeader(Session* s, const char* text) {
    ShowFileError(s, text, "YMODEMB");
    return GoTo(s, FailureStateOf(s));
}

void showNewFile(Session* s, const HeaderInfo& header) {
    ShowTransferText(s, kFieldFileName, s->transferFileName);
    ShowTransferText(s, kFieldFileSize, header.lengthText.c_str());
    s->transferFileSize = header.lengthKnown ? header.length : 0;
    s->transferSizeKnown = header.lengthKnown ? 1 : 0;
    s->filePosition = 0;
    s->sendBlockNumber = 1;
    ShowTransferNumber(s, kFieldBytes, 0);
    s->retryCount = 0;
    ShowTransferNumber(s, kFieldRetries, 0);
    s->transferElapsed = 0;
    ShowTransferProgress(s, 0);
}

} // namespace

int16_t RxRestOfHeader(Session* s) {
    const bool complete = WaitForChars(s, int16_t(s->blockLength - 1), 1, RestOfBlockWait(s));
    SetLamp(s, Lamp::RD, false);
    if (!complete) return retryHeader(s, s->commStatus, s->commResult);
    const int16_t fault = CheckBlock(s, s->workBuffer);
    if (fault != 0) return retryHeader(s, kClassOther, fault);
    if (s->workBuffer[1] != 0) return retryHeader(s, kClassOther, kTextInvalidPacketNumber);
    const HeaderInfo header = ParseHeader(s->workBuffer + kBlockHeaderBytes, s->dataBlockSize);
    if (!header.valid) return refuseHeader(s, "Invalid File Header");
    if (header.endOfBatch) return GoTo(s, kRxEndOfTransfer);
    const std::string name = SafeReceivedName(header.name);
    if (name.empty()) return refuseHeader(s, "Invalid File Name");
    std::memset(s->transferFileName, 0, sizeof s->transferFileName);
    std::memcpy(s->transferFileName, name.data(), name.size());
    showNewFile(s, header);
    s->transferFile = int16_t(CreateReceivedFile(s, name));
    if (s->transferFile < 0) {
        s->transferFile = -1;
        s->transferFileName[0] = '\0'; // nothing of ours to delete: the name may be someone else's file
        return refuseHeader(s, "File Open Error");
    }
    return s->protocol == kYModemG ? GoTo(s, kRxSendGData) : 0;
}

int16_t BetweenFiles(Session* s) {
    s->transferOk = 1;
    s->estimateFromProgress = 1;
    s->sendBlockNumber = 1;
    s->retryCount = 0;
    ShowProtocolText(s);
    SetupBlockSizes(s);
    CloseTransferFile(s);
    s->transferFileName[0] = '\0';
    if (s->transferDirection == 1547 && s->protocol == kYModemG) return GoTo(s, kRxSendG);
    return 0;
}

// A G sender neither listens while it streams nor keeps what came before its EOT, so CANs
// sent at once would be lost: the stream is taken in until the line is quiet, and every EOT
// of the sender is answered with CANs, after which it gives up at once. A second Cancel
// leaves without waiting.
int16_t GDiscardInput(Session* s) {
    const int16_t kept = s->abortRequested;
    s->abortRequested = 0;
    const bool receiving = s->transferDirection == 1547;
    for (;;) {
        const int16_t result = ReceiveWithTimeout(s, s->workBuffer, kDrainBytes, receiving ? kEot : 0, kGQuietWait);
        if (s->abortRequested == 1) break;
        const int16_t got = s->receivedCount;
        if (receiving && got > 0 && s->workBuffer[got - 1] == kEot) SendCancels(s);
        if (result == 0 || (result < 0 && got == 0)) break; // quiet, cancelled or the line is gone
    }
    s->abortRequested = kept;
    return 0;
}
