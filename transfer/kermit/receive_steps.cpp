// The receiver's steps: the Send-Init and its answer, each file's name, its data and its
// end, the end of the batch. Every packet is taken once: one that repeats the packet
// before (its acknowledgement was lost) gets that acknowledgement again.

#include "app/command_numbers.h"
#include "comm/error_report.h"
#include "platform/files.h"
#include "transfer/kermit/kermit_line.h"
#include "transfer/kermit/kermit_states.h"
#include "transfer/kermit/kermit_steps.h"
#include "transfer/progress.h"
#include "transfer/receive_file.h"
#include "transfer/received_name.h"
#include "transfer/xymodem/steps.h"

#include <cstring>
#include <string>

namespace {

constexpr int16_t kTextInvalidPacketNumber = 20082;
constexpr char kCaption[] = "Kermit";

int previous(int seq) { return (seq + 63) % 64; }

// Data streams in without acknowledgements: a packet lost from the stream cannot be asked
// for again.
bool streamingData(const Session* s, const KermitRun& r) { return r.link.streaming && s->currentState == kRxWaitData; }

int16_t lostFromStream(Session* s, int16_t result) {
    if (result != kReadCancelled)
        ReportError(s, kSeverityShow, kClassOther, ReadFailureText(result, s->kermitOptions.checkInUse),
                    s->progressDialog, kFieldLastError);
    return KermitJump(s, FailureState(s));
}

// Reads packets until the expected one comes: 0, with it in r.packet; else the step's
// result (a retry, a jump to the failure end).
int16_t receiveExpected(Session* s, KermitRun& r, bool decode) {
    for (;;) {
        const int16_t got = ReadKermitPacket(s, r, int16_t(r.link.timeout), decode);
        if (got < 0 && streamingData(s, r)) return lostFromStream(s, got);
        if (got < 0) return RetryRead(s, got);
        if (r.packet.type == kPacketError) return PeerFailed(s, r);
        if (r.packet.seq == r.seq) return 0;
        if (r.packet.seq == previous(r.seq) && !r.lastAnswer.empty()) {
            if (++s->retryCount > kKermitRetryLimit) return KermitJump(s, FailureState(s));
            if (WriteKermitBytes(s, r.lastAnswer) < 0) return KermitRetry(s, s->commStatus, s->commResult);
            continue;
        }
        if (streamingData(s, r)) return lostFromStream(s, kReadBadCheck);
        return KermitRetry(s, kClassOther, kTextInvalidPacketNumber);
    }
}

int16_t answer(Session* s, KermitRun& r, const uint8_t* data, size_t length) {
    if (SendKermitPacket(s, r, kPacketAck, r.seq, data, length, r.lastAnswer) < 0)
        return KermitRetry(s, s->commStatus, s->commResult);
    r.seq = (r.seq + 1) % 64;
    return 0;
}

int16_t refuse(Session* s, const char* text) {
    ShowFileError(s, text, kCaption);
    return KermitJump(s, FailureState(s));
}

int16_t takeFileName(Session* s, KermitRun& r) {
    const std::string name =
        SafeReceivedName(std::string_view(reinterpret_cast<const char*>(r.decoded.data()), r.decoded.size()));
    if (name.empty()) return refuse(s, "Invalid File Name");
    CloseTransferFile(s);
    std::memset(s->transferFileName, 0, sizeof s->transferFileName);
    std::memcpy(s->transferFileName, name.data(), name.size());
    ShowTransferText(s, kFieldFileName, s->transferFileName);
    s->retryCount = 0;
    ShowTransferNumber(s, kFieldRetries, 0);
    s->transferElapsed = 0;
    s->transferFileSize = 0;
    s->filePosition = 0;
    s->positionBase = 0;
    s->transferFile = int16_t(CreateReceivedFile(s, name));
    if (s->transferFile < 0) {
        s->transferFile = -1;
        s->transferFileName[0] = '\0'; // nothing of ours to delete: the name may be someone else's file
        return refuse(s, "File Open Error");
    }
    ShowTransferProgress(s, 0);
    return 0;
}

int16_t writeData(Session* s, KermitRun& r) {
    const int32_t n = int32_t(r.decoded.size());
    if (n > 0 && plat::lwrite(s->transferFile, r.decoded.data(), uint32_t(n)) != n)
        return refuse(s, "File Processing Error");
    s->filePosition += n;
    s->retryCount = 0;
    ShowTransferProgress(s, s->filePosition);
    return 0;
}

// The sender gave the file up ("Z" with "D"): what came of it is removed.
void discardFile(Session* s) {
    CloseTransferFile(s);
    plat::OpenFileInfo info;
    plat::openFile(ReceivePathOf(s, s->transferFileName).c_str(), info, plat::of::deleteFile);
    s->transferFileName[0] = '\0';
}

} // namespace

int16_t KermitRxStart(Session* s) {
    BeginKermitRun(s, int16_t(cmd::receiveFile));
    return 0;
}

int16_t KermitRxWaitSendInit(Session* s) {
    KermitRun& r = CurrentRun();
    const int16_t got = ReadKermitPacket(s, r, int16_t(r.link.timeout), false);
    if (got < 0) return RetryRead(s, got);
    switch (r.packet.type) {
    case kPacketSendInit: {
        const SendInit sender = ParseSendInit(r.decoded.data(), r.decoded.size());
        r.own = AnswerSendInit(s->kermitOptions, true, sender);
        r.link = Agree(sender, r.own, false);
        r.seq = r.packet.seq;
        return 0;
    }
    case kPacketError: return PeerFailed(s, r);
    case kPacketBreak: return KermitJump(s, FailureState(s));
    default: return KermitRetry(s, kClassOther, kTextCharacterInvalid);
    }
}

// The answer goes with the one-character check; the agreed check holds from the next packet.
int16_t KermitRxAckSendInit(Session* s) {
    KermitRun& r = CurrentRun();
    const std::vector<uint8_t> fields = BuildSendInit(r.own);
    s->kermitOptions.checkInUse = 1;
    const int16_t sent = answer(s, r, fields.data(), fields.size());
    if (sent != 0) return sent;
    s->kermitOptions.checkInUse = int16_t(r.link.checkType);
    s->retryCount = 0;
    return 0;
}

int16_t KermitRxWaitFile(Session* s) {
    KermitRun& r = CurrentRun();
    const int16_t got = receiveExpected(s, r, true);
    if (got != 0) return got;
    switch (r.packet.type) {
    case kPacketFile: return takeFileName(s, r);
    case kPacketBreak: return KermitJump(s, kRxAckBreak);
    default: return KermitRetry(s, kClassOther, kTextCharacterInvalid);
    }
}

int16_t KermitRxAckFile(Session* s) {
    KermitRun& r = CurrentRun();
    std::vector<uint8_t> field;
    const size_t length = std::strlen(s->transferFileName);
    EncodeData(r.link.sending, reinterpret_cast<const uint8_t*>(s->transferFileName), length, DataRoom(s, r), field);
    return answer(s, r, field.data(), field.size());
}

int16_t KermitRxWaitData(Session* s) {
    KermitRun& r = CurrentRun();
    const int16_t got = receiveExpected(s, r, true);
    if (got != 0) return got;
    switch (r.packet.type) {
    case kPacketData: {
        const int16_t written = writeData(s, r);
        if (written != 0 || !r.link.streaming) return written;
        r.seq = (r.seq + 1) % 64; // a streaming sender waits for no acknowledgement of data
        r.lastAnswer.clear();
        return KermitJump(s, kRxWaitData);
    }
    case kPacketEof:
        if (!r.decoded.empty() && r.decoded[0] == 'D') discardFile(s);
        CloseTransferFile(s);
        return KermitJump(s, kRxAckEof);
    case kPacketBreak: return KermitJump(s, FailureState(s));
    default: return KermitRetry(s, kClassOther, kTextCharacterInvalid);
    }
}

int16_t KermitRxAck(Session* s) { return answer(s, CurrentRun(), nullptr, 0); }

int16_t KermitRxNak(Session* s) {
    KermitRun& r = CurrentRun();
    if (SendKermitPacket(s, r, kPacketNak, r.seq, nullptr, 0, r.scratch) < 0)
        return KermitRetry(s, s->commStatus, s->commResult);
    return 0;
}
