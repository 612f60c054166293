// The sender's steps: the Send-Init, each file of the batch list as its name, its data and
// its end, then the break. An acknowledgement is taken only for the packet it names.

#include "app/command_numbers.h"
#include "comm/error_report.h"
#include "platform/files.h"
#include "transfer/batch_list.h"
#include "transfer/kermit/kermit_line.h"
#include "transfer/kermit/kermit_states.h"
#include "transfer/kermit/kermit_steps.h"
#include "transfer/progress.h"
#include "transfer/transfer_files.h"
#include "transfer/xymodem/steps.h"

#include <cstring>
#include <string>

namespace {

constexpr int16_t kTextNakReceived = 20085;
constexpr size_t kFileReadSize = 65536;
constexpr char kCaption[] = "Kermit";

// Sequence numbers run from 0 to 63, and 63 is followed by 0.
int next(int seq) { return (seq + 1) % 64; }

int16_t sendFailed(Session* s) { return KermitRetry(s, s->commStatus, s->commResult); }

// The packet is built in r.outgoing, which KermitTxResend writes again as it stands. r.seq is not
// advanced here: that waits for the acknowledgement, or for the end of the step when streaming.
int16_t sendKept(Session* s, KermitRun& r, uint8_t type, const uint8_t* data, size_t length) {
    return SendKermitPacket(s, r, type, r.seq, data, length, r.outgoing) < 0 ? sendFailed(s) : 0;
}

int16_t fail(Session* s, const char* text) {
    ShowFileError(s, text, kCaption);
    return KermitJump(s, FailureState(s));
}

bool openFile(Session* s, const std::string& path) {
    if (!OpenFileToSend(s, path)) return false;
    s->retryCount = 0;
    ShowTransferNumber(s, kFieldRetries, 0);
    return true;
}

// Tops up the bytes waiting to be sent; false when the file cannot be read.
bool readFile(Session* s, KermitRun& r) {
    if (r.fileTail - r.fileHead >= size_t(kLongestRun) || r.fileEnded) return true;
    // The unsent bytes move to the front so the rest of the buffer is free for reading. With 10
    // bytes to keep, up to 65526 more are read behind them. The ranges can overlap, hence memmove.
    std::memmove(r.fileBytes.data(), r.fileBytes.data() + r.fileHead, r.fileTail - r.fileHead);
    r.fileTail -= r.fileHead;
    r.fileHead = 0;
    r.fileBytes.resize(kFileReadSize);
    const int32_t n =
        plat::lread(s->transferFile, r.fileBytes.data() + r.fileTail, uint32_t(kFileReadSize - r.fileTail));
    if (n < 0) return false;
    // A read of nothing marks the end of the file and stops further reads, but bytes still waiting
    // are sent first.
    if (n == 0) r.fileEnded = true;
    r.fileTail += size_t(n);
    return true;
}

// Counts bytes of the file, not of the encoded packet, which prefixes can make longer. A
// stop-and-wait transfer gets here only after the acknowledgement; a streaming one right after
// sending.
void delivered(Session* s, KermitRun& r, int32_t bytes) {
    s->filePosition += bytes;
    s->retryCount = 0;
    ShowTransferProgress(s, s->filePosition);
}

// While streaming, a packet from the receiver can only end the transfer ("E"), or refuse
// a packet, which a stream cannot send again.
int16_t heardWhileStreaming(Session* s, KermitRun& r) {
    // Reads only while input is waiting, so a quiet receiver doesn't hold up the stream. Damaged
    // packets and stray acknowledgements are passed over.
    while (KermitInputWaiting(s, r)) {
        const int16_t got = ReadKermitPacket(s, r, 1, true);
        if (got == kReadCancelled) return KermitJump(s, FailureState(s));
        if (got < 0) continue;
        if (r.packet.type == kPacketError) return PeerFailed(s, r);
        if (r.packet.type == kPacketNak) {
            ReportError(s, kSeverityShow, kClassOther, kTextNakReceived, s->progressDialog, kFieldLastError);
            return KermitJump(s, FailureState(s));
        }
    }
    return s->abortRequested == 1 ? KermitJump(s, FailureState(s)) : 0;
}

} // namespace

int16_t KermitTxStart(Session* s) {
    BeginKermitRun(s, int16_t(cmd::sendFile));
    KermitRun& r = CurrentRun();
    // Streaming is offered here but used only if the receiver's answer offers it as well. These
    // same fields are sent by KermitTxSendInit and later weighed against the answer, so they must
    // not change in between.
    r.own = OwnSendInit(s->kermitOptions, true);
    s->batchCursor = 0;
    s->batchRemaining = BatchListSize(s->batchList);
    return 0;
}

int16_t KermitTxSendInit(Session* s) {
    KermitRun& r = CurrentRun();
    const std::vector<uint8_t> fields = BuildSendInit(r.own);
    // The Send-Init exchange runs with check type 1, because nothing else is agreed yet.
    // KermitTxWaitSendInit switches to the agreed type once the answer has been read.
    s->kermitOptions.checkInUse = 1;
    return sendKept(s, r, kPacketSendInit, fields.data(), fields.size());
}

int16_t KermitTxWaitSendInit(Session* s) {
    KermitRun& r = CurrentRun();
    const int16_t got = ReadKermitPacket(s, r, int16_t(r.link.timeout), false);
    if (got < 0) return RetryRead(s, got);
    if (r.packet.type == kPacketError) return PeerFailed(s, r);
    if (r.packet.type == kPacketBreak) return KermitJump(s, FailureState(s));
    if (r.packet.type != kPacketAck || r.packet.seq != r.seq) return KermitRetry(s, kClassOther, kTextCharacterInvalid);
    const SendInit receiver = ParseSendInit(r.decoded.data(), r.decoded.size());
    r.link = Agree(r.own, receiver, true);
    s->kermitOptions.checkInUse = int16_t(r.link.checkType);
    s->blockLength = int16_t(r.link.longestSend + 8);
    r.seq = next(r.seq);
    s->retryCount = 0;
    return 0;
}

int16_t KermitTxNextFile(Session* s) {
    KermitRun& r = CurrentRun();
    CloseTransferFile(s);
    // An empty batch, or one whose last file is done, goes straight to the break.
    if (s->batchRemaining <= 0) return KermitJump(s, kTxSendBreak);
    const std::string path = BatchEntry(s->batchList, s->batchCursor);
    ++s->batchCursor;
    --s->batchRemaining;
    if (!openFile(s, path)) return fail(s, "Unable To Open File");
    // The buffer and the end mark belong to the previous file; left as they were, the new file
    // would seem to have ended already.
    r.fileHead = r.fileTail = 0;
    r.fileEnded = false;
    const std::string name = BareFileName(path);
    std::vector<uint8_t> field;
    EncodeData(r.link.sending, reinterpret_cast<const uint8_t*>(name.data()), name.size(), DataRoom(s, r), field);
    return sendKept(s, r, kPacketFile, field.data(), field.size());
}

int16_t KermitTxSendData(Session* s) {
    KermitRun& r = CurrentRun();
    // With no wait for an acknowledgement between data packets, this is where a streaming transfer
    // notices an error, a refusal or a request to abort.
    if (r.link.streaming) {
        const int16_t heard = heardWhileStreaming(s, r);
        if (heard != 0) return heard;
    }
    if (!readFile(s, r)) return fail(s, "File Processing Error");
    std::vector<uint8_t>& field = r.scratch;
    field.clear();
    const size_t room = DataRoom(s, r);
    size_t taken = 0;
    while (field.size() < room && r.fileHead < r.fileTail) {
        const size_t n = EncodeData(r.link.sending, r.fileBytes.data() + r.fileHead, r.fileTail - r.fileHead,
                                    room - field.size(), field);
        // When EncodeData takes nothing, the packet goes out with what it holds; without this the
        // loop would never end.
        if (n == 0) break;
        r.fileHead += n;
        taken += n;
        // Topping up inside the loop lets one packet span two reads of the file.
        if (!readFile(s, r)) return fail(s, "File Processing Error");
    }
    // No file bytes are left, so the end-of-file packet goes instead; an empty file gets here at
    // once. The jump to kTxWaitEof means that even a streaming transfer waits for this packet's
    // acknowledgement.
    if (taken == 0) {
        const int16_t sent = sendKept(s, r, kPacketEof, nullptr, 0);
        return sent != 0 ? sent : KermitJump(s, kTxWaitEof);
    }
    const std::vector<uint8_t> data(field);
    const int16_t sent = sendKept(s, r, kPacketData, data.data(), data.size());
    if (sent != 0) return sent;
    // Kept for KermitTxWaitAck, which adds it to the file position once the packet is
    // acknowledged.
    r.carried = int32_t(taken);
    if (!r.link.streaming) return 0;
    delivered(s, r, r.carried);
    r.seq = next(r.seq);
    return KermitJump(s, kTxSendData);
}

int16_t KermitTxSendBreak(Session* s) { return sendKept(s, CurrentRun(), kPacketBreak, nullptr, 0); }

// The acknowledgement of the packet sent: a "Y" naming it, or an "N" naming the next one.
// An acknowledgement of another packet is read past.
int16_t KermitTxWaitAck(Session* s) {
    KermitRun& r = CurrentRun();
    for (;;) {
        const int16_t got = ReadKermitPacket(s, r, int16_t(r.link.timeout), true);
        if (got < 0) return RetryRead(s, got);
        const uint8_t type = r.packet.type;
        if (type == kPacketError) return PeerFailed(s, r);
        // A refusal of the next packet shows that this one arrived: with r.seq at 63, an "N" for 0
        // counts as the acknowledgement of 63.
        const bool acknowledged =
            (type == kPacketAck && r.packet.seq == r.seq) || (type == kPacketNak && r.packet.seq == next(r.seq));
        if (acknowledged) break;
        // An "N", or the acknowledgement of the packet before (G-Kermit's answer to a damaged
        // packet), asks for the packet again.
        if (type == kPacketNak || (type == kPacketAck && r.packet.seq == (r.seq + 63) % 64))
            return KermitRetry(s, kClassOther, kTextNakReceived);
        if (type == kPacketAck) {
            // Each stray acknowledgement counts as a retry, so an endless run of them ends the
            // transfer instead of looping here.
            if (++s->retryCount > kKermitRetryLimit) return KermitJump(s, FailureState(s));
            continue;
        }
        if (type == kPacketBreak) return KermitJump(s, FailureState(s));
        return KermitRetry(s, kClassOther, kTextCharacterInvalid);
    }
    // Advanced only now, so that a resent packet keeps its number.
    r.seq = next(r.seq);
    // Several waiting states share this step, and currentState tells what was acknowledged. The
    // file stays open until its end-of-file packet has been accepted.
    if (s->currentState == kTxWaitData) delivered(s, r, r.carried);
    if (s->currentState == kTxWaitEof) CloseTransferFile(s);
    s->retryCount = 0;
    return 0;
}

int16_t KermitTxResend(Session* s) {
    KermitRun& r = CurrentRun();
    return WriteKermitBytes(s, r.outgoing) < 0 ? sendFailed(s) : 0;
}
