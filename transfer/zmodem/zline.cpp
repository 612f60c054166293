/*
 * Moves ZMODEM headers and subpackets over the session's port. Input passes from the port through
 * fill into the read-ahead buffer, ZReadByte hands it out, ZDecodeByte undoes the escaping, and
 * the header and subpacket readers check the CRC. Hex headers skip the decoder, since their digits
 * are never escaped. Output is built by the zframe routines and pushed out by ZWrite. The buffers,
 * the escaper and the attention string live in one ZLine, so StartZLine has to run before the
 * functions that use it, and none of them may run after EndZLine.
 */
#include "transfer/zmodem/zline.h"

#include "comm/comm_op.h"
#include "comm/error_report.h"
#include "comm/lamps.h"
#include "comm/receive.h"
#include "platform/comm.h"
#include "transfer/xymodem/line_io.h"
#include "transfer/zmodem/zmodem_states.h"

#include <chrono>
#include <cstring>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

std::unique_ptr<ZLine> g_line;

constexpr int kGarbageLimit = 16384; // bytes that are no header before the reader gives up
constexpr int kReadAhead = 8192;
constexpr auto kWriteRoomWait = std::chrono::seconds(30);

bool carrierPresent(const Session* s) {
    // Without a status pointer the answer is false. If that is so at the start, carrierAtStart is
    // false as well and carrierLost never ends a wait.
    return s->modemStatusPointer != nullptr && (*s->modemStatusPointer & plat::ms::rlsd) != 0;
}

// The carrier was there when the run began and is gone now.
bool carrierLost(const Session* s) { return g_line->carrierAtStart && !carrierPresent(s); }

// Reads what waits at the port into the empty input buffer, or waits for one byte first.
int fill(Session* s, int16_t timeout) {
    ZLine& line = *g_line;
    // Callers come here only when begin equals end, so the reset loses no unread byte.
    line.begin = line.end = 0;
    ReceiveWithTimeout(s, line.input, kReadAhead, 0, kLookOnce);
    if (s->receivedCount == 0) {
        // A tick at a time, so a far side that hangs up ends the wait at once.
        for (int16_t ticks = 0;; ++ticks) {
            // With a timeout of 15 the loop asks 15 times for one byte and gives up on the next
            // pass. A timeout of 0 never matches and waits on.
            if (timeout > 0 && ticks == timeout) return kZDecodedTimeout;
            const int16_t result = ReceiveWithTimeout(s, line.input, 1, 0, 1);
            if (s->receivedCount > 0) break;
            // Only a plain timeout with the carrier still in place keeps the wait going; anything
            // else counts as the port being gone.
            if (result != -2 || s->commResult != kTextTimeout || carrierLost(s)) return kZDecodedGone;
        }
        // The byte that ended the wait stays at input[0] and whatever came with it is put behind
        // it, hence the 1 added to the count.
        ReceiveWithTimeout(s, line.input + 1, kReadAhead - 1, 0, kLookOnce);
        line.end = 1 + s->receivedCount;
    } else {
        line.end = s->receivedCount;
    }
    return line.end;
}

// Upper-case digits give -1, so a hex header written with them is refused as kZBadCrc.
int hexValue(int c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The header proper after "*" ZDLE and its format character: five bytes and the check.
int16_t readBinaryHeader(Session* s, bool crc32, uint8_t header[5]) {
    ZCheck check{crc32};
    for (int i = 0; i < 5 + check.length(); ++i) {
        const int c = ZDecodeByte(s, kZByteWait);
        if (c == kZDecodedCancel) return kZCancel;
        if (c == kZDecodedTimeout) return kZTimeout;
        if (c == kZDecodedGone) return kZPortGone;
        // A frame end decodes to 256 or more and a bad escape to -1; neither belongs in a header,
        // so both count as a damaged one.
        if (c < 0 || c > 255) return kZBadCrc;
        if (i < 5) header[i] = uint8_t(c);
        check.add(uint8_t(c));
    }
    return check.good() ? int16_t(header[0]) : int16_t(kZBadCrc);
}

int16_t readHexHeader(Session* s, uint8_t header[5]) {
    uint8_t bytes[7];
    for (uint8_t& b : bytes) {
        const int high = ZReadByte(s, kZHexWait);
        // A fault on the high digit is carried over into low, so the tests below catch it
        // whichever digit it struck.
        const int low = high < 0 ? high : ZReadByte(s, kZHexWait);
        if (low == kZDecodedTimeout) return kZTimeout;
        if (low == kZDecodedGone) return kZPortGone;
        if (hexValue(high) < 0 || hexValue(low) < 0) return kZBadCrc;
        b = uint8_t(hexValue(high) << 4 | hexValue(low));
    }
    // The seven bytes include the received CRC, so an intact header comes to 0.
    if (ZCrc16(bytes, 7) != 0) return kZBadCrc;
    std::memcpy(header, bytes, 5);
    // The tail: CR and LF, either of them perhaps with bit 7 set; the XON that may follow
    // is passed over by the next header's search.
    ZLine& line = *g_line;
    // A missing tail does not spoil the header, which has already passed its check. A byte that is
    // neither CR nor LF stays in the buffer for the next read.
    for (int i = 0; i < 2; ++i) {
        if (line.begin == line.end && fill(s, kZTailWait) <= 0) break;
        const int c = line.input[line.begin] & 0x7F;
        if (c != '\r' && c != '\n') break;
        ++line.begin;
        if (c == '\n') break;
    }
    return header[0];
}

// Sorts the header's bytes into the Session as its type says.
void takeHeader(Session* s, int16_t type, const uint8_t header[5]) {
    std::memcpy(s->zHeaderBytes, header + 1, 4);
    const int32_t position = PositionOf(s->zHeaderBytes);
    switch (type) {
    // A position outside the file becomes -1: for 1000 bytes, 1000 itself is kept and 1001 is not,
    // so no such offset reaches the code that positions the file.
    case kZRpos: s->zHeaderPosition = position < 0 || position > s->transferFileSize ? -1 : position; break;
    case kZData:
    case kZEof:
    case kZAck:
    case kZCrc:
    case kZChallenge: s->zHeaderPosition = position; break;
    default: break;
    }
}

} // namespace

void StartZLine(const Session* s) {
    g_line = std::make_unique<ZLine>();
    g_line->carrierAtStart = carrierPresent(s);
}
void EndZLine() { g_line.reset(); }
ZLine& TheZLine() { return *g_line; }
void EmptyZInput() { g_line->begin = g_line->end = 0; }
int ZInputWaiting() { return g_line->end - g_line->begin; }

int ZReadByte(Session* s, int16_t timeout) {
    ZLine& line = *g_line;
    if (line.begin == line.end) {
        const int got = fill(s, timeout);
        if (got < 0) return got;
    }
    return line.input[line.begin++];
}

int ZDecodeByte(Session* s, int16_t timeout) {
    int c = ZReadByte(s, timeout);
    // A sender escapes XON and XOFF in its data, so raw ones are flow control (sz -e puts
    // an XON before a subpacket): passed over.
    while ((c & 0x7F) == kZXon || (c & 0x7F) == kZXoff) c = ZReadByte(s, timeout);
    // Faults are negative and leave here unchanged, as do plain bytes.
    if (c != kZDle) return c;
    c = ZReadByte(s, timeout);
    // The first ZDLE was taken above, so the fifth in a row is met with cans at 4 and means
    // cancel. After a shorter run the next character is decoded as if one ZDLE stood before it.
    for (int cans = 1; c == kZDle; ++cans) {
        if (cans == 4) return kZDecodedCancel;
        c = ZReadByte(s, timeout);
    }
    if (c < 0) return c;
    if (c >= kZCrcE && c <= kZCrcW) return kZFrameEndBase + c;
    if (c == 'l') return 0x7F;
    if (c == 'm') return 0xFF;
    // Takes 0x40..0x5F and 0xC0..0xDF, the range the escaper produces for control characters: 0x58
    // gives back 0x18 and 0xD1 gives back 0x91.
    if ((c & 0x60) == 0x40) return c ^ 0x40;
    return kZDecodedBad;
}

int16_t ReadZHeader(Session* s, int16_t timeout) {
    SetLamp(s, Lamp::RD, true);
    uint8_t header[5] = {};
    int16_t result = kZBadHeader;
    int cans = 0;
    // The timeout applies to each byte, so a line that keeps sending junk would never run into it;
    // this count ends the search instead.
    for (int garbage = 0; garbage < kGarbageLimit; ++garbage) {
        int c = ZReadByte(s, timeout);
        if (c == kZDecodedTimeout || c == kZDecodedGone) {
            result = c == kZDecodedTimeout ? kZTimeout : kZPortGone;
            break;
        }
        if (c == kZDle) {
            if (++cans == 5) {
                result = kZCancel;
                break;
            }
            continue;
        }
        cans = 0;
        if (c != kZPad) continue;
        // Takes one pad or many, since binary headers start with one and hex headers with two. A
        // fault in these inner reads just resumes the search.
        while ((c = ZReadByte(s, kZByteWait)) == kZPad) {}
        if (c != kZDle) continue;
        c = ZReadByte(s, kZByteWait);
        if (c == kZBin16 || c == kZBin32) {
            // Noted before the header is checked, so it is set even when the header proves
            // damaged.
            g_line->lastHeaderCrc32 = c == kZBin32;
            result = readBinaryHeader(s, c == kZBin32, header);
        } else if (c == kZHex) {
            g_line->lastHeaderCrc32 = false;
            result = readHexHeader(s, header);
        } else if (c == kZDle && ZReadByte(s, kZByteWait) == kZDle) {
            // A pad followed by three ZDLEs is also a cancel, so a cancel sequence that arrives
            // right behind a pad is not missed.
            result = kZCancel;
        } else {
            continue;
        }
        break;
    }
    // Faults are negative and leave zHeaderBytes as they were. kZCancel is 16 and passes this
    // test, so a cancel overwrites them but sets no position.
    if (result >= 0) takeHeader(s, result, header);
    SetLamp(s, Lamp::RD, false);
    return result;
}

int ReceiveZData(Session* s, int limit) {
    SetLamp(s, Lamp::RD, true);
    ZCheck check{s->zUseCrc32 != 0};
    uint8_t* data = s->workBuffer;
    int count = 0;
    int result = kZDecodedBad;
    for (;;) {
        const int c = ZDecodeByte(s, kZByteWait);
        if (c >= 0 && c <= 255) {
            // Tested before storing, so a subpacket of exactly limit bytes still passes when its
            // frame end follows; one byte more ends it as kZDecodedBad.
            if (count == limit) break;
            data[count++] = uint8_t(c);
            continue;
        }
        if (c < kZFrameEndBase || c > kZFrameEndBase + kZCrcW) {
            result = c;
            break;
        }
        check.add(data, count);
        check.add(uint8_t(c - kZFrameEndBase));
        int i = 0;
        for (; i < check.length(); ++i) {
            const int b = ZDecodeByte(s, kZByteWait);
            if (b < 0 || b > 255) {
                result = b == kZDecodedCancel || b == kZDecodedGone || b == kZDecodedTimeout ? b : kZDecodedBad;
                break;
            }
            check.add(uint8_t(b));
        }
        // The CRC is judged only when all its bytes came in; otherwise result keeps the fault set
        // in the loop.
        if (i == check.length()) result = check.good() ? c : kZDecodedBad;
        break;
    }
    // Set on failure too, so the length means good data only when the answer is a frame end.
    s->zDataLength = int16_t(count);
    SetLamp(s, Lamp::RD, false);
    return result;
}

int16_t ZWrite(Session* s, const uint8_t* data, int count) {
    int done = 0;
    // One deadline for the whole call, not for each piece.
    const auto deadline = Clock::now() + kWriteRoomWait;
    while (done < count) {
        // CommOp takes a 16-bit count, so longer data goes in pieces. A short write only moves
        // done forward and the rest is offered again.
        const int16_t part = int16_t(count - done > 16384 ? 16384 : count - done);
        const int16_t written = CommOp(OpWrite, s, const_cast<uint8_t*>(data + done), part);
        if (written < 0) return written;
        done += written;
        if (done == count) break;
        // Messages are handled while the queue is full, so the user can still cancel a stalled
        // transfer.
        if (HandleOneMessage(s) != 0 || s->abortRequested == 1) return -1;
        if (Clock::now() > deadline) {
            s->commResult = kTextTimeout;
            return -1;
        }
    }
    // Capped to fit the return type: 40000 bytes written answer 32767. Callers should test for a
    // negative value, not compare with count.
    return int16_t(done > 0x7FFF ? 0x7FFF : done);
}

int16_t SendZHeader(Session* s, uint8_t type, const uint8_t bytes[4]) {
    uint8_t frame[kZLongestHeader];
    const bool binary = type == kZFile || type == kZData || type == kZEof || type == kZCommand || type == kZCrc;
    const int length = binary ? BuildBinaryHeader(type, bytes, s->zUseCrc32 != 0, g_line->escaper, frame)
                              : BuildHexHeader(type, bytes, frame);
    SetLamp(s, Lamp::SD, true);
    const int16_t result = ZWrite(s, frame, length);
    SetLamp(s, Lamp::SD, false);
    return result;
}

int16_t SendZPosition(Session* s, uint8_t type) {
    uint8_t bytes[4];
    // At filePosition 5000 with positionBase 1000 the header carries 4000, as A0 0F 00 00.
    PositionBytes(s->filePosition - s->positionBase, bytes);
    return SendZHeader(s, type, bytes);
}

int16_t SendZData(Session* s, const uint8_t* data, int count, uint8_t frameEnd) {
    ZLine& line = *g_line;
    // count must not exceed kZLongestSubpacket, because output is sized for that many bytes with
    // each one escaped.
    const int length = BuildSubpacket(data, count, frameEnd, s->zUseCrc32 != 0, line.escaper, line.output);
    SetLamp(s, Lamp::SD, true);
    const int16_t result = ZWrite(s, line.output, length);
    SetLamp(s, Lamp::SD, false);
    return result;
}

int16_t SendZCancel(Session* s) {
    // Both readers here take five ZDLEs in a row as a cancel, so eight leave three to spare.
    const uint8_t cancels[8] = {kZDle, kZDle, kZDle, kZDle, kZDle, kZDle, kZDle, kZDle};
    return ZWrite(s, cancels, 8);
}

void SendAttention(Session* s) {
    // A zero ends the string; the array is one byte longer than kZAttentionBytes to leave room for
    // it.
    for (const uint8_t* p = g_line->attention; *p != 0; ++p) {
        if (*p == 0xDD) {
            CommOp(OpBreakOn, s, nullptr, 0);
            // Reads no bytes: the call serves as the wait that holds the break on the line.
            ReceiveWithTimeout(s, s->workBuffer, 0, 0, 1);
            CommOp(OpBreakOff, s, nullptr, 0);
        } else if (*p != 0xDE) {
            ZWrite(s, p, 1);
        }
    }
}
