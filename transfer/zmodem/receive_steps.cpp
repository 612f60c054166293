// The receiver's steps: ZRINIT, the file information, the data, ZEOF and the end.

#include "app/command_numbers.h"
#include "comm/comm_op.h"
#include "comm/error_report.h"
#include "platform/files.h"
#include "transfer/progress.h"
#include "transfer/received_name.h"
#include "transfer/xymodem/line_io.h"
#include "transfer/xymodem/steps.h"
#include "transfer/xymodem/xmodem.h"
#include "transfer/xymodem/ymodem_header.h"
#include "transfer/zmodem/zfile_open.h"
#include "transfer/zmodem/zline.h"
#include "transfer/zmodem/zmodem_states.h"
#include "transfer/zmodem/zsteps.h"

#include <cstring>

namespace {

// The offset as the sender counts it: with an append to 500 old bytes and filePosition at 700, the
// line position is 200.
int32_t linePosition(const Session* s) { return s->filePosition - s->positionBase; }

int16_t sendOrFail(Session* s, int16_t written) {
    return written < 0 ? ZmodemRetry(s, s->commStatus, s->commResult) : int16_t(0);
}

int16_t sendAck(Session* s) { return SendZPosition(s, kZAck); }

// Asks the sender to go on from the bytes this side has: the attention string, ZRPOS,
// then a wait for its ZDATA.
int16_t requestPosition(Session* s) {
    // The attention string goes first to interrupt a sender that is still streaming. Only a failed
    // ZRPOS ends the receive here; the result of the attention string is not looked at.
    SendAttention(s);
    if (SendZPosition(s, kZRpos) < 0) return GoTo(s, kZRxFailure);
    return GoTo(s, kZRxAfterRequest);
}

// A fault in the data phase: counted, shown, and the position asked for again.
int16_t dataFault(Session* s, int16_t text) {
    if (text != 0) ZReportText(s, text);
    // writeData sets this count back to zero, so the limit applies to faults with no written
    // subpacket between them, not to the whole file.
    ++s->retryCount;
    ShowTransferNumber(s, kFieldRetries, s->retryCount);
    if (s->retryCount > kZRetryLimit || s->abortRequested == 1) return GoTo(s, kZRxFailure);
    return requestPosition(s);
}

// A ZEOF at the position this side reached ends the file; one anywhere else (it overtook
// a ZRPOS) is passed over.
bool endOfFile(Session* s) {
    if (s->zHeaderPosition != linePosition(s)) return false;
    CloseTransferFile(s);
    s->retryCount = 0;
    return true;
}

int16_t remoteAbort(Session* s) {
    ZReportText(s, kZTextRemoteAbort);
    return GoTo(s, kZRxFailure);
}

void takeAttention(Session* s) {
    ZLine& line = TheZLine();
    std::memset(line.attention, 0, sizeof line.attention);
    // The length is not checked here: ZRxWaitHeader received this data with kZAttentionBytes as
    // its limit. The zero fill before it clears the end of a longer, earlier string.
    std::memcpy(line.attention, s->workBuffer, size_t(s->zDataLength));
    // A ZSINIT can turn the escaping of control characters on but not off again, because a setting
    // already on is kept.
    line.escaper.controls = line.escaper.controls || (s->zHeaderBytes[3] & kZEscapeControls) != 0;
}

int16_t skipFile(Session* s, int16_t text) {
    if (text != 0) ZReportText(s, text);
    CloseTransferFile(s);
    s->transferFileName[0] = '\0';
    // The ZSKIP itself is sent by that state, so a refused file and a file that is already
    // complete take the same way out.
    return GoTo(s, kZRxSendSkip);
}

void showNewFile(Session* s, const HeaderInfo& info) {
    ShowTransferText(s, kFieldFileName, s->transferFileName);
    // An unknown length is stored as 0, and transferSizeKnown tells it from a file that is really
    // empty.
    s->transferFileSize = info.lengthKnown ? info.length : 0;
    s->transferSizeKnown = info.lengthKnown ? 1 : 0;
    s->bytesShown = 0;
    s->retryCount = 0;
    ShowTransferNumber(s, kFieldRetries, 0);
    s->transferElapsed = 0;
}

// Takes a ZFILE from its flags through its information to an open file. Returning 0 means the file
// is open and its position can be asked for; each other way out names its own next state.
int16_t takeFileInformation(Session* s) {
    // The data after a header uses the same kind of CRC as the header, so this must be set before
    // ReceiveZData.
    s->zUseCrc32 = TheZLine().lastHeaderCrc32 ? 1 : 0;
    TakeFileManagement(s);
    const int end = ReceiveZData(s, s->dataBlockSize);
    if (end == kZDecodedCancel || end == kZDecodedGone) return GoTo(s, kZRxFailure);
    // File information must come as one subpacket ended by ZCRCW. Anything else is answered with
    // ZNAK, within the retry limit, and the wait for a header starts again.
    if (end != kZFrameEndBase + kZCrcW) {
        ZReportText(s, kZTextInvalidFileHeader);
        if (++s->retryCount > kZRetryLimit) return GoTo(s, kZRxFailure);
        const uint8_t none[4] = {};
        return SendZHeader(s, kZNak, none) < 0 ? GoTo(s, kZRxFailure) : GoTo(s, kZRxWaitHeader);
    }
    const HeaderInfo info = ParseHeader(s->workBuffer, s->zDataLength);
    // From here on the file goes by the name SafeReceivedName returns, not the sender's own text;
    // an empty result refuses the file.
    const std::string name = info.valid ? SafeReceivedName(info.name) : std::string();
    if (name.empty()) return skipFile(s, kZTextInvalidFileHeader);
    CloseTransferFile(s);
    std::memset(s->transferFileName, 0, sizeof s->transferFileName);
    std::memcpy(s->transferFileName, name.data(), name.size());
    // The announced size must be stored before the file is opened, because an append adds the old
    // length to it: 1000 bytes onto 300 become 1300. That is why the size is shown only
    // afterwards.
    showNewFile(s, info);
    if (!OpenZmodemFile(s, name)) {
        s->transferFile = -1;
        return skipFile(s, kZTextInvalidFileHeader);
    }
    ShowTransferNumber(s, kFieldFileSize, s->transferFileSize);
    ZProgress(s);
    // On a resume filePosition is the length already here, so 1000 bytes held of 1000 announced
    // are skipped. An announced length of 0 for a new file passes on, and the empty file is still
    // received.
    if (s->transferSizeKnown && s->transferFileSize > 0 && s->filePosition >= s->transferFileSize) {
        CloseTransferFile(s); // already complete: nothing of it is touched
        s->transferFileName[0] = '\0';
        return GoTo(s, kZRxSendSkip);
    }
    return 0;
}

// ZDATA is taken only at the position this side asked for.
int16_t checkData(Session* s) {
    if (s->transferFile < 0) return dataFault(s, kZTextInvalidDataHeader);
    // Data from any other offset would be written in the wrong place, so a mismatch asks for the
    // position again instead of seeking.
    if (s->zHeaderPosition != linePosition(s)) return dataFault(s, kZTextInvalidDataHeader);
    return GoTo(s, kZRxData);
}

bool writeData(Session* s) {
    const int32_t n = s->zDataLength;
    // A short write counts as a failure. An empty subpacket writes nothing and still succeeds,
    // since a frame may end with no data left.
    if (n > 0 && plat::lwrite(s->transferFile, s->workBuffer, uint32_t(n)) != n) {
        ShowFileError(s, "File Processing Error", "ZMODEM");
        return false;
    }
    s->filePosition += n;
    s->lastBlockLength = n;
    ++s->blockCount;
    s->retryCount = 0;
    ZProgress(s);
    return true;
}

} // namespace

int16_t ZRxStart(Session* s) {
    if (!s->workBuffer) return GoTo(s, kZRxFailure);
    StartZLine(s);
    BeginTransfer(s, int16_t(cmd::receiveFile));
    s->dataBlockSize = kZLongestSubpacket;
    s->blockLength = 1024;
    s->zCanOverlap = s->zFullDuplex = s->zBinary = 1;
    s->zUseCrc32 = 0;
    s->positionBase = 0;
    s->bytesShown = 0;
    s->blockCount = 0;
    s->estimatedSeconds = -1;
    // A negative handle means no file is open; ZRxWaitHeader and checkData test for it before they
    // accept ZDATA.
    s->transferFile = -1;
    s->transferFileName[0] = '\0';
    return 0;
}

int16_t ZRxSendInit(Session* s) {
    // ZMODEM sends its flag bytes in reverse order, so ZF0, which holds the receiver's abilities,
    // is the last of the four. CRC-32 is offered only when the option is on, and the sender uses
    // it only if offered.
    uint8_t flags[4] = {0, 0, 0, uint8_t(kZCanFullDuplex | kZCanOverlap)};
    if (s->zmodemOptions.crc32 != 0) flags[3] |= kZCanCrc32;
    return sendOrFail(s, SendZHeader(s, kZRinit, flags));
}

// The state between files: it answers whatever the sender opens with and returns to itself or to
// ZRINIT until a ZFILE, ZFIN or failure leads on.
int16_t ZRxWaitHeader(Session* s) {
    const int16_t type = ReadZHeader(s, kZAnswerWait);
    switch (type) {
    case kZRqinit:
    case kZRinit:
        // A sender that asks again (or a flood of requests): one answer for what waits.
        CommOp(OpFlush, s, nullptr, 1);
        EmptyZInput();
        if (++s->retryCount > kZRetryLimit) return GoTo(s, kZRxFailure);
        return GoTo(s, kZRxSendInit);
    case kZSinit: {
        s->zUseCrc32 = TheZLine().lastHeaderCrc32 ? 1 : 0;
        const int end = ReceiveZData(s, kZAttentionBytes);
        const bool good = end == kZFrameEndBase + kZCrcW;
        if (good) takeAttention(s);
        uint8_t none[4] = {};
        if (SendZHeader(s, good ? kZAck : kZNak, none) < 0) return GoTo(s, kZRxFailure);
        return GoTo(s, kZRxWaitHeader);
    }
    case kZFile: return takeFileInformation(s);
    case kZFin: return GoTo(s, kZFinish);
    case kZChallenge:
        // A challenge is answered by returning its own four bytes in the ZACK.
        if (SendZHeader(s, kZAck, s->zHeaderBytes) < 0) return GoTo(s, kZRxFailure);
        return GoTo(s, kZRxWaitHeader);
    case kZEof: return GoTo(s, kZRxSendInit); // our ZRINIT after the last file was lost
    case kZData:
        if (s->transferFile >= 0) return checkData(s);
        return ZmodemRetryText(s, kZTextInvalidDataHeader);
    case kZCommand: {
        // Commands from the far side are never run: the request is read and refused.
        ReceiveZData(s, s->dataBlockSize);
        const uint8_t refused[4] = {1, 0, 0, 0};
        if (SendZHeader(s, 15, refused) < 0) return GoTo(s, kZRxFailure);
        return GoTo(s, kZRxWaitHeader);
    }
    case kZAbort:
    case kZFerr: return remoteAbort(s);
    case kZCancel:
    case kZPortGone: return GoTo(s, kZRxFailure);
    case kZTimeout: return ZmodemRetry(s, 0, 0);
    default: return ZmodemRetryText(s, kZTextInvalidHeader);
    }
}

int16_t ZRxSendPosition(Session* s) { return sendOrFail(s, SendZPosition(s, kZRpos)); }

int16_t ZRxWaitData(Session* s) {
    const int16_t type = ReadZHeader(s, kZDataWait);
    switch (type) {
    case kZData: return checkData(s);
    case kZEof: return endOfFile(s) ? GoTo(s, kZRxSendInit) : GoTo(s, kZRxWaitData);
    case kZFin: return GoTo(s, kZFinish);
    case kZFile: // our ZRPOS was lost and the sender announces the file again
        // The repeated information is read only to get it off the line; the file is already open
        // and its position stands.
        ReceiveZData(s, s->dataBlockSize);
        return GoTo(s, kZRxSendPosition);
    case kZAbort:
    case kZFerr: return remoteAbort(s);
    case kZCancel:
    case kZPortGone: return GoTo(s, kZRxFailure);
    case kZTimeout: return dataFault(s, 0);
    default: return dataFault(s, kZTextInvalidDataHeader);
    }
}

// A state of its own, so that ZRxAfterRequest and ZRxWaitEof can hand on a ZDATA header they have
// already read; it uses the position that header left in the session.
int16_t ZRxCheckData(Session* s) { return checkData(s); }

int16_t ZRxData(Session* s) {
    const int end = ReceiveZData(s, s->dataBlockSize);
    if (end == kZDecodedCancel || end == kZDecodedGone) return GoTo(s, kZRxFailure);
    // Values below kZFrameEndBase are not frame ends. Nothing is written and filePosition does not
    // move, so the ZRPOS asks for this subpacket from its first byte.
    if (end < kZFrameEndBase) return dataFault(s, kZTextUnableToProcess);
    if (!writeData(s)) return GoTo(s, kZRxFailure);
    // The data is written before any acknowledgement, so a ZACK covers only bytes handed to the
    // file. ZCRCE ends the frame unacknowledged, ZCRCG goes on without an answer, ZCRCQ goes on
    // after a ZACK, and ZCRCW, the default, waits for a new header after its ZACK.
    switch (end - kZFrameEndBase) {
    case kZCrcE: return GoTo(s, kZRxWaitEof);
    case kZCrcG: return GoTo(s, kZRxData);
    case kZCrcQ: return sendAck(s) < 0 ? GoTo(s, kZRxFailure) : GoTo(s, kZRxData);
    default: return sendAck(s) < 0 ? GoTo(s, kZRxFailure) : GoTo(s, kZRxWaitData);
    }
}

int16_t ZRxAfterRequest(Session* s) {
    const int16_t type = ReadZHeader(s, kZAfterRequestWait);
    // Tested before the header is acted on, so a cancel during the wait wins even when the ZDATA
    // has come.
    if (s->abortRequested == 1) return GoTo(s, kZRxFailure);
    switch (type) {
    case kZData: return GoTo(s, kZRxCheckData);
    case kZEof: return endOfFile(s) ? GoTo(s, kZRxSendInit) : GoTo(s, kZRxAfterRequest);
    case kZAbort:
    case kZFerr: return remoteAbort(s);
    case kZCancel:
    case kZPortGone: return GoTo(s, kZRxFailure);
    case kZTimeout: return dataFault(s, 0);
    case kZBadHeader: return dataFault(s, kZTextInvalidHeader); // a stream of garbage
    default: return GoTo(s, kZRxAfterRequest); // what was on the way before our ZRPOS
    }
}

int16_t ZRxWaitEof(Session* s) {
    const int16_t type = ReadZHeader(s, kZDataWait);
    switch (type) {
    case kZEof: return endOfFile(s) ? 0 : GoTo(s, kZRxWaitEof);
    case kZData: return GoTo(s, kZRxCheckData);
    case kZAbort:
    case kZFerr: return remoteAbort(s);
    case kZCancel:
    case kZPortGone: return GoTo(s, kZRxFailure);
    case kZTimeout: return dataFault(s, 0);
    default: return dataFault(s, kZTextInvalidHeader);
    }
}

int16_t ZRxSendSkip(Session* s) {
    const uint8_t none[4] = {};
    return sendOrFail(s, SendZHeader(s, kZSkip, none));
}

int16_t ZRxFinish(Session* s) {
    // A ZFIN can also arrive while a file is open, so it is closed here before the answer.
    CloseTransferFile(s);
    const uint8_t none[4] = {};
    return sendOrFail(s, SendZHeader(s, kZFin, none));
}

// The sender's "OO", whatever it is, and the outcome.
int16_t ZRxSuccess(Session* s) {
    // The first byte that fails to come ends the wait, and the outcome is still success, since the
    // ZFIN exchange is already over.
    for (int i = 0; i < 2; ++i)
        if (ZReadByte(s, 2) < 0) break;
    DrainTransmitQueue(s, 2);
    PostTransferOutcome(s, true);
    return 0;
}
