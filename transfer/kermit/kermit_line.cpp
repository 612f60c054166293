#include "transfer/kermit/kermit_line.h"

#include "comm/error_report.h"
#include "comm/lamps.h"
#include "comm/receive.h"
#include "transfer/kermit/kermit_states.h"
#include "transfer/kermit/prefixing.h"
#include "transfer/xymodem/line_io.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t kLongestRead = 16000;
constexpr auto kPumpInterval = std::chrono::milliseconds(20);

bool truncatedRead(const Session* s, int16_t got) { return got == -2 && s->commResult == kTextDataTruncation; }

void stripParity(KermitRun& r, size_t from) {
    for (size_t i = from; i < r.tail; ++i) r.input[i] &= 0x7F;
}

// Bytes came: once the other side is known to send parity, their eighth bits go.
int16_t added(KermitRun& r, int16_t count) {
    r.tail += size_t(count);
    if (r.parityStripped) stripParity(r, r.tail - size_t(count));
    return count;
}

// Moves what is waiting at the line into the input; with nothing waiting, waits up to
// timeout seconds for one byte (timeout 0: never waits). Answers the bytes added or a
// read result.
int16_t fillInput(Session* s, KermitRun& r, int16_t timeout) {
    if (r.head > 0) {
        std::memmove(r.input.data(), r.input.data() + r.head, r.tail - r.head);
        r.tail -= r.head;
        r.head = 0;
    }
    const size_t room = std::min(r.input.size() - r.tail, kLongestRead);
    // A look that never waits takes no message either: the caller lets messages through.
    int16_t got =
        ReceiveWithTimeout(s, r.input.data() + r.tail, int16_t(room), 0, timeout == 0 ? kLookOnce : kLookOnceAndPump);
    if (truncatedRead(s, got)) got = s->receivedCount;
    if (got > 0) return added(r, got);
    if (s->abortRequested == 1) return kReadCancelled;
    if (timeout == 0) return 0;
    got = ReceiveWithTimeout(s, r.input.data() + r.tail, 1, 0, timeout);
    if (got == 1 || truncatedRead(s, got)) return added(r, 1);
    return s->abortRequested == 1 ? kReadCancelled : kReadTimedOut;
}

int16_t takePacket(KermitRun& r, const Frame& frame, bool decode) {
    r.packet = frame;
    if (decode) {
        const bool whole = DecodeData(r.link.receiving, frame.data, frame.length, r.decoded);
        r.packet.data = nullptr;
        return whole ? 0 : kReadBadCheck;
    }
    r.decoded.assign(frame.data, frame.data + frame.length);
    r.packet.data = nullptr;
    return 0;
}

} // namespace

int16_t ReadKermitPacket(Session* s, KermitRun& r, int16_t timeout, bool decode) {
    const uint8_t mark = s->kermitOptions.localSet.packetStart;
    const int checkType = s->kermitOptions.checkInUse;
    for (;;) {
        while (r.head < r.tail && r.input[r.head] != mark) {
            if (r.input[r.head] == (mark | 0x80)) { // a MARK with a parity bit: a 7-bit line
                r.parityStripped = true;
                stripParity(r, r.head);
                break;
            }
            ++r.head;
        }
        if (r.head == r.tail) {
            r.head = r.tail = 0;
            const int16_t got = fillInput(s, r, timeout);
            if (got < 0) return got;
            continue;
        }
        SetLamp(s, Lamp::RD, true);
        Frame frame;
        size_t used = 0;
        const uint8_t* at = r.input.data() + r.head;
        const size_t count = r.tail - r.head;
        FrameResult result = ParseFrame(at, count, mark, checkType, kLongestAccepted, frame, used);
        if (result == FrameResult::BadCheck && checkType != 1) {
            // A Send-Init sent again (its acknowledgement was lost) keeps the one-character check.
            size_t usedOne = 0;
            Frame again;
            if (ParseFrame(at, count, mark, 1, kLongestAccepted, again, usedOne) == FrameResult::Complete &&
                again.type == kPacketSendInit) {
                result = FrameResult::Complete;
                frame = again;
                used = usedOne;
            }
        }
        switch (result) {
        case FrameResult::NeedMore: {
            const int16_t got = fillInput(s, r, timeout);
            if (got < 0) {
                ++r.head; // what came of this packet is given up
                return got;
            }
            continue;
        }
        case FrameResult::Interrupted: r.head += used; continue;
        case FrameResult::BadLength: r.head += used; return kReadBadLength;
        case FrameResult::BadCheck: r.head += used; return kReadBadCheck;
        case FrameResult::Complete: {
            const int16_t taken = takePacket(r, frame, decode);
            r.head += used;
            return taken;
        }
        }
    }
}

bool KermitInputWaiting(Session* s, KermitRun& r) {
    if (Clock::now() >= r.nextPump) { // the dialog's Cancel and the clock are seen while streaming
        r.nextPump = Clock::now() + kPumpInterval;
        HandleOneMessage(s);
    }
    const uint8_t mark = s->kermitOptions.localSet.packetStart;
    for (;;) {
        while (r.head < r.tail && (r.input[r.head] & 0x7F) != mark) ++r.head; // the last packet's end of line
        if (r.head < r.tail) return true;
        r.head = r.tail = 0;
        if (fillInput(s, r, 0) <= 0) return false;
    }
}

int16_t WriteKermitBytes(Session* s, const std::vector<uint8_t>& bytes) {
    std::memcpy(s->workBuffer, bytes.data(), bytes.size());
    SetLamp(s, Lamp::SD, true);
    const int16_t written = SendBlock(s, int16_t(bytes.size()));
    SetLamp(s, Lamp::SD, false);
    return written < 0 ? written : 0;
}

int16_t SendKermitPacket(Session* s, KermitRun& r, uint8_t type, int seq, const uint8_t* data, size_t length,
                         std::vector<uint8_t>& into) {
    BuildFrame(into, s->kermitOptions.localSet.packetStart, seq, type, data, length, s->kermitOptions.checkInUse,
               r.link.endOfLine);
    return WriteKermitBytes(s, into);
}

int16_t ReadFailureText(int16_t result, int checkType) {
    switch (result) {
    case kReadTimedOut: return 20083; // "TimeOut Detected"
    case kReadBadCheck: return checkType == 3 ? 20080 : 20081; // "Invalid CRC", "Invalid CheckSum"
    default: return 20086; // "Invalid Data"
    }
}
