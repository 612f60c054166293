// What both directions share: the start of a run, the retry step, and the ends.

#include "comm/comm_op.h"
#include "comm/engine/rates.h"
#include "comm/error_report.h"
#include "comm/lamps.h"
#include "comm/receive.h"
#include "transfer/kermit/block_check.h"
#include "transfer/kermit/kermit_line.h"
#include "transfer/kermit/kermit_states.h"
#include "transfer/kermit/kermit_steps.h"
#include "transfer/progress.h"
#include "transfer/receive_file.h"
#include "transfer/xymodem/line_io.h"
#include "transfer/xymodem/steps.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char kAborted[] = "Aborted";
constexpr int16_t kLastPacketDrain = 2;

void lampsOff(Session* s) {
    SetLamp(s, Lamp::RD, false);
    SetLamp(s, Lamp::SD, false);
}

// The unread bytes in r.input go along with the line's queues, or ReadKermitPacket would still
// take an old packet from them after the flush.
void flushBoth(Session* s, KermitRun& r) {
    CommOp(OpFlush, s, nullptr, 0);
    CommOp(OpFlush, s, nullptr, 1);
    r.head = r.tail = 0;
}

// A usable start-of-packet character: a control character other than NUL, else ^A.
uint8_t usableMark(uint8_t mark) { return mark > 0 && mark < 32 ? mark : 1; }

} // namespace

// Lets a step choose its successor itself, as when a break packet leads kRxWaitFile to kRxAckBreak
// instead of the row's kRxAckFile.
int16_t KermitJump(Session* s, int16_t state) {
    s->currentState = state;
    return kStepJump;
}

int16_t FailureState(const Session* s) { return s->transferDirection == 1546 ? kTxFailureEnd : kRxFailureEnd; }

// StartRun comes first, so that CurrentRun answers the new run and nothing of the last one carries
// over. The mark is written back into the options because packets are built and looked for with it
// from there.
void BeginKermitRun(Session* s, int16_t direction) {
    StartRun();
    BeginTransfer(s, direction);
    KermitRun& r = CurrentRun();
    KermitOptions& k = s->kermitOptions;
    k.localSet.packetStart = usableMark(k.localSet.packetStart);
    k.checkInUse = 1;
    // Never 0: with that, fillInput would not wait at all and ReadKermitPacket would loop without
    // a pause. A setting of 0 becomes 1 and one of 90 becomes 60.
    r.link.timeout = std::clamp<int>(k.localSet.kermitTimeout, 1, 60);
    r.link.endOfLine = k.localSet.endOfLine > 0 && k.localSet.endOfLine < 32 ? k.localSet.endOfLine : 13;
    r.link.sending.control = r.link.receiving.control = '#';
    s->estimatedSeconds = -1;
    s->transferFileName[0] = '\0';
    s->transferSizeKnown = 0;
    s->blockLength = kLongestShortLen + 6;
    lampsOff(s);
}

// A step may come here only if its row has a parameter, since the retry resumes there. The flush
// drops what followed the bad packet before the exchange is tried again.
int16_t KermitRetry(Session* s, int16_t errorClass, int16_t code) {
    KermitRun& r = CurrentRun();
    lampsOff(s);
    if (errorClass != 0) ReportError(s, kSeverityShow, errorClass, code, s->progressDialog, kFieldLastError);
    flushBoth(s, r);
    if (s->abortRequested == 1 || ++s->retryCount > kKermitRetryLimit) return KermitJump(s, FailureState(s));
    ShowTransferNumber(s, kFieldRetries, s->retryCount);
    s->currentState = s->stateParameter;
    return kStepRetry;
}

int16_t RetryRead(Session* s, int16_t result) {
    if (result == kReadCancelled || s->abortRequested == 1) return KermitJump(s, FailureState(s));
    return KermitRetry(s, kClassOther, ReadFailureText(result, s->kermitOptions.checkInUse));
}

// Setting peerFailed keeps KermitFailureEnd from answering an error packet with another. The text
// is cut to the dialog's length, and the zeroed last element of the array ends it.
int16_t PeerFailed(Session* s, KermitRun& r) {
    r.peerFailed = true;
    const size_t n = std::min<size_t>(r.decoded.size(), kDialogTextLength);
    char text[kDialogTextLength + 1] = {};
    std::memcpy(text, r.decoded.data(), n);
    for (size_t i = 0; i < n; ++i)
        if (static_cast<unsigned char>(text[i]) < 32) text[i] = ' ';
    ShowTransferText(s, kFieldLastError, text);
    return KermitJump(s, FailureState(s));
}

int16_t KermitFailureEnd(Session* s) {
    KermitRun& r = CurrentRun();
    s->abortRequested = 0;
    if (!r.peerFailed) {
        SendKermitPacket(s, r, kPacketError, r.seq, reinterpret_cast<const uint8_t*>(kAborted), sizeof kAborted - 1,
                         r.scratch);
        DrainTransmitQueue(s, kLastPacketDrain);
    }
    lampsOff(s);
    s->transferOk = 0;
    // What the other side still had under way is read into the work buffer and dropped, then the
    // flush takes the rest.
    ReceiveWithTimeout(s, s->workBuffer, 16383, 0, BlockTimeoutSeconds(s));
    flushBoth(s, r);
    // Worked out before the file is closed, while transferFile still tells whether one is open.
    // Only a receiver's file is deleted; a sender's is the user's own. After a failed open
    // transferFile is -1, so a file that was there before stays.
    const bool partial = s->transferDirection == 1547 && s->transferFile >= 0;
    CloseTransferFile(s);
    if (partial) DeletePartialFile(s, s->transferFileName);
    PostTransferOutcome(s, false);
    s->scriptResult = kScriptResultTransferFailed;
    return 0;
}

int16_t KermitDoneEnd(Session* s) {
    DrainTransmitQueue(s, kLastPacketDrain);
    s->retryCount = 0;
    return 0;
}

// EndRun frees the run, so a KermitRun reference from an earlier step must not be used after this.
int16_t KermitEndOfRun(Session* s) {
    lampsOff(s);
    CloseTransferFile(s);
    s->transferClock = -1;
    EndRun();
    return 0;
}

size_t DataRoom(const Session* s, const KermitRun& r) {
    const size_t check = size_t(CheckLength(s->kermitOptions.checkInUse));
    // MARK, LEN, SEQ, TYPE, two length characters and the header check.
    constexpr size_t kLongHeader = 7;
    if (r.link.longPackets && r.link.longestSend > size_t(kLongestShortLen))
        return r.link.longestSend - kLongHeader - check;
    // LEN counts SEQ, TYPE and the check besides the data: 94 with a one-character check leaves
    // 91. The subtraction is unsigned, so longestSend must be at least 2 plus the check.
    return r.link.longestSend - 2 - check;
}
