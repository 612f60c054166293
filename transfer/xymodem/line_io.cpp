/*
 * Moves characters between the work buffer and the port for the XMODEM steps, with every wait
 * limited by a timeout or a deadline. Longer loops let window messages through between tries, so
 * an abort can be noticed while the line is slow.
 */
#include "transfer/xymodem/line_io.h"

#include "comm/comm_op.h"
#include "comm/error_report.h"
#include "comm/receive.h"

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kWriteRoomWait = std::chrono::seconds(30);

} // namespace

bool WaitForChars(Session* s, int16_t count, int offset, int16_t timeout) {
    const int16_t result = ReceiveWithTimeout(s, s->workBuffer + offset, count, 0, timeout);
    return result > 0 || (result == -2 && s->commResult == kTextDataTruncation);
}

int16_t SendChar(Session* s, uint8_t c) { return CommOp(OpWriteOne, s, &c, 1); }

int16_t SendBlock(Session* s, int16_t count) {
    int16_t done = 0;
    // One deadline covers the whole block and is not renewed by a partial write. If 100 of 133
    // bytes are taken, the next write starts at offset 100 and asks for 33.
    const auto deadline = Clock::now() + kWriteRoomWait;
    while (done < count) {
        const int16_t written = CommOp(OpWrite, s, s->workBuffer + done, int16_t(count - done));
        if (written < 0) return written;
        done = int16_t(done + written);
        if (done == count) break;
        if (HandleOneMessage(s) != 0 || s->abortRequested == 1) return -1;
        if (Clock::now() > deadline) {
            s->commResult = kTextTimeout;
            return -1;
        }
    }
    return done;
}

int32_t TransmitQueued(Session* s) {
    CheckPortErrors(s);
    // The count is stored low byte first: 0x34 and 0x02 give 0x0234, which is 564 characters.
    return s->commStatusBlock[3] | (s->commStatusBlock[4] << 8);
}

int32_t ReceiveQueued(Session* s) {
    CheckPortErrors(s);
    return s->commStatusBlock[1] | (s->commStatusBlock[2] << 8);
}

int16_t HandleOneMessage(Session* s) {
    uint8_t none = 0;
    return ReceiveWithTimeout(s, &none, 0, 0, kLookOnceAndPump);
}

void DrainTransmitQueue(Session* s, int seconds) {
    const auto deadline = Clock::now() + std::chrono::seconds(seconds);
    while (TransmitQueued(s) > 0 && Clock::now() < deadline)
        if (HandleOneMessage(s) != 0) return;
}
