// The ASCII sender: the file as it is, up to and including a Ctrl-Z, never more than the
// transmit budget waiting in the transmit queue, topped up once a second.

#include "transfer/ascii/ascii_steps.h"

#include "app/command_numbers.h"
#include "comm/comm_op.h"
#include "comm/error_report.h"
#include "comm/lamps.h"
#include "comm/receive.h"
#include "platform/files.h"
#include "transfer/ascii/ascii_states.h"
#include "transfer/progress.h"
#include "transfer/xymodem/line_io.h"
#include "transfer/xymodem/steps.h"
#include "transfer/xymodem/xmodem.h"

#include <cstring>

namespace {

// With Xon/Xoff flow the far side's XOFF holds the send and its XON lets it go on: the
// later of the two in what arrived decides.
void noteFlowControl(Session* s, const uint8_t* bytes, int count) {
    if (s->portSettings.FlowControl != kFlowXonXoff) return;
    for (int i = 0; i < count; ++i) {
        if (bytes[i] == kXoff) s->asciiHeld = 1;
        if (bytes[i] == kXon) s->asciiHeld = 0;
    }
}

// One second of taking in and discarding what the far side sends; false when the port
// failed or the user cancelled.
bool waitOneSecond(Session* s) {
    const int16_t result = ReceiveWithTimeout(s, s->workBuffer, kDiscardBytes, 0, 1);
    if (s->abortRequested == 1) return false;
    noteFlowControl(s, s->workBuffer, s->receivedCount);
    return result == kDiscardBytes || EndedInTime(s, result);
}

int16_t start(Session* s) {
    s->abortRequested = 0;
    s->errorSeverity = 0;
    s->transferDirection = int16_t(cmd::sendFile);
    ShowProtocolText(s);
    s->filePosition = 0;
    s->transferClock = 0;
    s->transferElapsed = 0;
    s->blockLength = kSendBudget;
    s->dataBlockSize = kFirstSendBlock;
    s->asciiHeld = 0;
    s->transferOk = 1;
    ShowTransferProgress(s, 0);
    SetLamp(s, Lamp::SD, true);
    if (!s->workBuffer || s->transferFile < 0) return GoTo(s, kAsciiTxFailureEnd);
    return 0;
}

int16_t readBlock(Session* s) {
    const int32_t n = plat::lread(s->transferFile, s->workBuffer, uint32_t(s->dataBlockSize));
    if (n < 0) {
        ShowFileError(s, "File Processing Error", "ASCII");
        return GoTo(s, kAsciiTxFailureEnd);
    }
    if (n == 0) return GoTo(s, kAsciiTxEndOfFile);
    s->dataBlockSize = int16_t(n);
    return 0;
}

int16_t sendBlock(Session* s) {
    int16_t count = s->dataBlockSize;
    const void* ctrlZ = std::memchr(s->workBuffer, kCtrlZ, size_t(count));
    if (ctrlZ) count = int16_t(static_cast<const uint8_t*>(ctrlZ) - s->workBuffer + 1);
    if (SendBlock(s, count) < 0) return GoTo(s, kAsciiTxFailureEnd);
    s->filePosition += count;
    ShowTransferProgress(s, s->filePosition);
    return ctrlZ ? GoTo(s, kAsciiTxEndOfFile) : 0;
}

// The room the queue has made in a second is the next block. While the far side holds
// the send, or nothing has drained, there is no room: the send waits another second
// rather than taking an empty read for the end of the file.
int16_t waitForRoom(Session* s) {
    if (!waitOneSecond(s)) return GoTo(s, kAsciiTxFailureEnd);
    const int32_t room = s->asciiHeld == 1 ? 0 : s->blockLength - TransmitQueued(s);
    if (room <= 0) return GoTo(s, kAsciiTxWaitForRoom);
    s->dataBlockSize = int16_t(room);
    return 0;
}

// What is still queued is not sent.
int16_t sendFailed(Session* s) {
    CommOp(OpFlush, s, nullptr, 0);
    return AsciiFailureEnd(s, Lamp::SD);
}

int16_t endOfFile(Session* s) {
    CloseTransferFile(s);
    while (TransmitQueued(s) > 0)
        if (!waitOneSecond(s)) return sendFailed(s);
    SetLamp(s, Lamp::SD, false);
    return 0;
}

} // namespace

int16_t AsciiSendStep(Session* s) {
    switch (s->currentState) {
    case kAsciiTxStart: return start(s);
    case kAsciiTxRead: return readBlock(s);
    case kAsciiTxSend: return sendBlock(s);
    case kAsciiTxWaitForRoom: return waitForRoom(s);
    case kAsciiTxEndOfFile: return endOfFile(s);
    default: return sendFailed(s);
    }
}
