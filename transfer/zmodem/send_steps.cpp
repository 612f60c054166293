// The sender's steps: ZRQINIT, each file of the batch list with its information, the
// data stream and its acknowledgements, ZEOF, ZFIN.

#include "app/command_numbers.h"
#include "comm/comm_op.h"
#include "comm/error_report.h"
#include "comm/speed_table.h"
#include "platform/files.h"
#include "transfer/batch_list.h"
#include "transfer/progress.h"
#include "transfer/transfer_files.h"
#include "transfer/xymodem/line_io.h"
#include "transfer/xymodem/steps.h"
#include "transfer/xymodem/xmodem.h"
#include "transfer/zmodem/zline.h"
#include "transfer/zmodem/zmodem_states.h"
#include "transfer/zmodem/zsteps.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>

namespace {

constexpr int16_t kQueueRoom = 16384;
constexpr int kMessagesPerLook = 4;
// While the stream runs, the window's messages (Cancel among them) are handled this often.
constexpr auto kPumpEvery = std::chrono::milliseconds(20);
using Clock = std::chrono::steady_clock;
constexpr int16_t kFinTries = 3;

uint32_t lineSpeed(const Session* s) {
    const int16_t code = s->portSettings.SpeedCode;
    return code >= 0 && code < kSpeedRows ? kSpeedTable[code].bitsPerSecond : 0;
}

// How long a full window waits for an acknowledgement before it goes again from the last
// one: twice the window's time on the line, and two ticks of the one-second clock (one
// may end at once).
int16_t ackWait(const Session* s) {
    const uint32_t charsPerSecond = std::max<uint32_t>(lineSpeed(s) / 10, 11);
    return int16_t(std::min<uint32_t>(2 * uint32_t(TheZLine().window.size()) / charsPerSecond + 2, 300));
}

int32_t linePosition(const Session* s) { return s->filePosition - s->positionBase; }

int16_t sendOrFail(Session* s, int16_t written) {
    return written < 0 ? ZmodemRetry(s, s->commStatus, s->commResult) : int16_t(0);
}

int16_t remoteAbort(Session* s) {
    ZReportText(s, kZTextRemoteAbort);
    return GoTo(s, kZTxFailure);
}

// Goes on from the receiver's position: what waits to go out is dropped, the file is read
// from there, and the window starts again.
int16_t reposition(Session* s, int32_t position) {
    CommOp(OpFlush, s, nullptr, 0);
    s->filePosition = s->positionBase + position;
    plat::llseek(s->transferFile, s->filePosition, plat::SeekFrom::Start);
    TheZLine().window.restart(position);
    ZProgress(s);
    return GoTo(s, kZTxDataHeader);
}

// A ZRPOS within the file, or the positioning error.
int16_t takePosition(Session* s) {
    if (s->zHeaderPosition < 0) return ZmodemRetryText(s, kZTextPositioning);
    return reposition(s, s->zHeaderPosition);
}

void nextFile(Session* s) {
    CloseTransferFile(s);
    ++s->batchCursor;
}

// Opens the entry at the cursor, passing over those that cannot be opened; false when
// the list is done.
bool openNextEntry(Session* s) {
    for (; s->batchCursor < s->batchRemaining; ++s->batchCursor) {
        if (OpenFileToSend(s, BatchEntry(s->batchList, s->batchCursor))) return true;
        ZReportText(s, kZTextOpenError);
    }
    return false;
}

// The ZMODEM send's own counts for a new file, and its progress at zero.
void startFileCounts(Session* s) {
    s->positionBase = 0;
    s->bytesShown = 0;
    s->retryCount = 0;
    ShowTransferNumber(s, kFieldRetries, 0);
    ZProgress(s);
}

// A receiver that resumes asks for the CRC-32 of the first bytes of the file (0: all of
// them) to see that its partial file is the start of this one.
int16_t answerCrc(Session* s) {
    const int32_t wanted = s->zHeaderPosition > 0 ? s->zHeaderPosition : s->transferFileSize;
    plat::llseek(s->transferFile, 0, plat::SeekFrom::Start);
    uint32_t crc = 0xFFFFFFFF;
    for (int32_t done = 0; done < wanted;) {
        const int32_t n = plat::lread(s->transferFile, s->workBuffer, uint32_t(std::min<int32_t>(wanted - done, 8192)));
        if (n <= 0) break;
        crc = ZCrc32(s->workBuffer, n, crc);
        done += n;
    }
    plat::llseek(s->transferFile, 0, plat::SeekFrom::Start);
    uint8_t bytes[4];
    PositionBytes(int32_t(~crc), bytes);
    if (SendZHeader(s, kZCrc, bytes) < 0) return ZmodemRetry(s, s->commStatus, s->commResult);
    return GoTo(s, kZTxWaitPosition);
}

uint8_t managementRequest(const Session* s) {
    switch (s->zmodemOptions.sendOption) {
    case 0: return kZMgmtAppend;
    case 2: return kZMgmtProtect;
    default: return kZMgmtReplace;
    }
}

} // namespace

int16_t ZTxStart(Session* s) {
    if (!s->workBuffer) return GoTo(s, kZTxFailure);
    StartZLine(s);
    BeginTransfer(s, int16_t(cmd::sendFile));
    s->dataBlockSize = int16_t(lineSpeed(s) < 2400 ? 512 : 1024);
    s->blockLength = int16_t(s->dataBlockSize + 8);
    s->zCanOverlap = s->zFullDuplex = s->zBinary = 1;
    s->zResume = s->zmodemOptions.resume;
    s->zUseCrc32 = 0;
    s->bytesShown = 0;
    s->blockCount = 0;
    s->positionBase = 0;
    s->transferFile = -1;
    s->batchCursor = 0;
    s->batchRemaining = BatchListSize(s->batchList);
    EmptyZInput();
    return 0;
}

int16_t ZTxSendRz(Session* s) {
    const uint8_t command[] = {'r', 'z', '\r'};
    return sendOrFail(s, ZWrite(s, command, 3));
}

int16_t ZTxSendRqinit(Session* s) {
    const uint8_t none[4] = {};
    return sendOrFail(s, SendZHeader(s, kZRqinit, none));
}

// The receiver's ZRINIT, first or after ZEOF: its abilities, and the next file.
int16_t ZTxWaitInit(Session* s) {
    const bool afterEof = s->currentState == kZTxWaitEofAnswer;
    const int16_t type = ReadZHeader(s, kZAnswerWait);
    switch (type) {
    case kZRinit: {
        const uint8_t flags = s->zHeaderBytes[3];
        s->zUseCrc32 = (flags & kZCanCrc32) != 0 && s->zmodemOptions.crc32 != 0 ? 1 : 0;
        s->zCanOverlap = (flags & kZCanOverlap) != 0 ? 1 : 0;
        s->zFullDuplex = (flags & kZCanFullDuplex) != 0 ? 1 : 0;
        TheZLine().escaper.controls = (flags & kZEscapeControls) != 0;
        if (afterEof) nextFile(s);
        s->retryCount = 0;
        return GoTo(s, kZTxSendFile);
    }
    case kZRpos:
        if (afterEof) return takePosition(s);
        return ZmodemRetryText(s, kZTextInvalidHeader);
    case kZSkip:
        if (!afterEof) return ZmodemRetryText(s, kZTextInvalidHeader);
        nextFile(s);
        return GoTo(s, kZTxSendFile);
    case kZAck: return GoTo(s, s->currentState); // an acknowledgement still on its way
    case kZRqinit: return afterEof ? ZmodemRetryText(s, kZTextInvalidHeader) : GoTo(s, kZTxSendRqinit);
    case kZChallenge:
        if (SendZHeader(s, kZAck, s->zHeaderBytes) < 0) return GoTo(s, kZTxFailure);
        return GoTo(s, s->currentState);
    case kZAbort:
    case kZFerr: return remoteAbort(s);
    case kZCancel:
    case kZPortGone: return GoTo(s, kZTxFailure);
    case kZTimeout: return ZmodemRetry(s, 0, 0);
    default: return ZmodemRetryText(s, kZTextInvalidHeader);
    }
}

int16_t ZTxSendFile(Session* s) {
    if (s->transferFile < 0) {
        if (!openNextEntry(s)) return GoTo(s, kZFinish);
        startFileCounts(s);
    }
    const uint8_t flags[4] = {0, 0, managementRequest(s), s->zResume ? kZConvResume : kZConvBinary};
    if (SendZHeader(s, kZFile, flags) < 0) return ZmodemRetry(s, s->commStatus, s->commResult);
    const std::string name = BareFileName(s->transferFileName);
    std::string info = name;
    info.push_back('\0');
    info += std::to_string(s->transferFileSize);
    info.push_back('\0');
    return sendOrFail(s, SendZData(s, reinterpret_cast<const uint8_t*>(info.data()), int(info.size()), kZCrcW));
}

int16_t ZTxWaitPosition(Session* s) {
    const int16_t type = ReadZHeader(s, kZAnswerWait);
    switch (type) {
    case kZRpos: s->retryCount = 0; return takePosition(s);
    case kZSkip: nextFile(s); return GoTo(s, kZTxSendFile);
    case kZCrc: return answerCrc(s);
    // A receiver started before us answers our ZRQINIT with a second ZRINIT: the file
    // information goes again only when it asks for it (ZNAK) or stays silent.
    case kZRinit: return GoTo(s, kZTxWaitPosition);
    case kZNak: return ZmodemRetry(s, 0, 0);
    case kZAbort:
    case kZFerr: return remoteAbort(s);
    case kZCancel:
    case kZPortGone: return GoTo(s, kZTxFailure);
    case kZTimeout: return ZmodemRetry(s, 0, 0);
    default: return ZmodemRetryText(s, kZTextInvalidHeader);
    }
}

int16_t ZTxDataHeader(Session* s) {
    if (kQueueRoom - TransmitQueued(s) < 32) return GoTo(s, kZTxLookThenData);
    return sendOrFail(s, SendZPosition(s, kZData));
}

int16_t ZTxSubpacket(Session* s) {
    ZLine& line = TheZLine();
    const int32_t position = linePosition(s);
    if (s->zCanOverlap && line.window.full(position)) return GoTo(s, kZTxLook);
    // A window grown on a fast line takes longer subpackets (up to the 8K every receiver
    // of the stream takes); after an error the window, and with it the length, is small again.
    const int32_t length = std::clamp<int32_t>(line.window.size() / 4, s->dataBlockSize, kZLongestSubpacket);
    if (kQueueRoom - TransmitQueued(s) < length + length / 4 + 64) return GoTo(s, kZTxLook);
    const int32_t n = plat::lread(s->transferFile, s->workBuffer, uint32_t(length));
    if (n < 0) {
        ShowFileError(s, "File Processing Error", "ZMODEM");
        return GoTo(s, kZTxFailure);
    }
    uint8_t end = kZCrcG;
    int16_t next = kZTxLook;
    if (n < length || s->filePosition + n >= s->transferFileSize) {
        end = kZCrcE;
        next = kZTxSendEof;
    } else if (!s->zCanOverlap) {
        end = kZCrcW;
        next = kZTxWaitAck;
    } else if (line.window.wantsAck(position + n)) {
        end = kZCrcQ;
    }
    if (SendZData(s, s->workBuffer, n, end) < 0) return ZmodemRetry(s, s->commStatus, s->commResult);
    if (end == kZCrcQ) line.window.asked(position + n);
    s->filePosition += n;
    s->lastBlockLength = n;
    ++s->blockCount;
    s->retryCount = 0;
    ZProgress(s);
    return GoTo(s, next);
}

// Between subpackets: the receiver's acknowledgements and requests, the user's cancel,
// and a wait while the window is full.
int16_t ZTxLook(Session* s) {
    ZLine& line = TheZLine();
    const bool windowFull = s->zCanOverlap && line.window.full(linePosition(s));
    const bool dataHeaderNext = s->currentState == kZTxLookThenData;
    if (ZInputWaiting() > 0 || ReceiveQueued(s) > 0 || windowFull) {
        const int16_t type = ReadZHeader(s, windowFull ? ackWait(s) : kZDataWait);
        switch (type) {
        case kZAck: line.window.acknowledged(s->zHeaderPosition); break;
        case kZRpos: return takePosition(s);
        case kZSkip: nextFile(s); return GoTo(s, kZTxSendFile);
        case kZAbort:
        case kZFerr: return remoteAbort(s);
        case kZCancel:
        case kZPortGone: return GoTo(s, kZTxFailure);
        case kZTimeout:
            if (!windowFull) break;
            // No acknowledgement came: the window goes again from the last one.
            if (++s->retryCount > kZRetryLimit) return GoTo(s, kZTxFailure);
            ShowTransferNumber(s, kFieldRetries, s->retryCount);
            return reposition(s, line.window.acked());
        default: break; // noise on the return line
        }
    } else if (Clock::now() >= line.nextPump) {
        line.nextPump = Clock::now() + kPumpEvery;
        for (int i = 0; i < kMessagesPerLook; ++i)
            if (HandleOneMessage(s) != 0) break;
    }
    if (s->abortRequested == 1) return GoTo(s, kZTxFailure);
    return GoTo(s, dataHeaderNext ? kZTxDataHeader : kZTxSubpacket);
}

int16_t ZTxWaitAck(Session* s) {
    const int16_t type = ReadZHeader(s, kZAnswerWait);
    if (s->abortRequested == 1) return GoTo(s, kZTxFailure);
    switch (type) {
    case kZAck: TheZLine().window.acknowledged(s->zHeaderPosition); return 0;
    case kZRpos: return takePosition(s);
    case kZSkip: nextFile(s); return GoTo(s, kZTxSendFile);
    case kZAbort:
    case kZFerr: return remoteAbort(s);
    case kZCancel:
    case kZPortGone: return GoTo(s, kZTxFailure);
    default: return reposition(s, TheZLine().window.acked());
    }
}

int16_t ZTxSendEof(Session* s) { return sendOrFail(s, SendZPosition(s, kZEof)); }

int16_t ZTxFinish(Session* s) {
    const uint8_t none[4] = {};
    return sendOrFail(s, SendZHeader(s, kZFin, none));
}

// Every file was acknowledged by a ZRINIT; a receiver whose ZFIN does not come is asked
// twice more, then the session ends as it went.
int16_t ZTxWaitFin(Session* s) {
    const int16_t type = ReadZHeader(s, kZTailWait);
    if (type == kZFin) return 0;
    if (type == kZCancel || type == kZPortGone) return GoTo(s, kZTxFailure);
    if (++s->retryCount < kFinTries) return GoTo(s, kZFinish);
    return 0;
}

int16_t ZTxSuccess(Session* s) {
    const uint8_t over[] = {'O', 'O'};
    ZWrite(s, over, 2);
    DrainTransmitQueue(s, 2);
    PostTransferOutcome(s, true);
    return 0;
}
