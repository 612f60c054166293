/*
 * Collects characters from the port in the caller's buffer until a count, a terminator, an error,
 * a carrier loss, a time-out or the message filter ends the wait. Each pass checks errors and
 * carrier, moves the waiting characters through readBuffer, and then normally pumps a message.
 * receivedCount is the write position that the loop and storeCharacters share. The reason for a
 * failure stays in the Session's error fields.
 */
#include "comm/receive.h"

#include "comm/comm_op.h"
#include "comm/error_report.h"
#include "comm/message_pump.h"
#include "comm/port_lines.h"

#include <cstring>

namespace {

constexpr int16_t kWaitFailed = -2;
constexpr uint8_t kCarriageReturn = 13;
constexpr uint8_t kLineFeed = 10;

// The count is only as fresh as the status block, so CheckPortErrors is called before it is used.
uint16_t receiveQueueCount(const Session* s) { return uint16_t(s->commStatusBlock[1] | (s->commStatusBlock[2] << 8)); }

void setWaitError(Session* s, int16_t code) {
    s->errorSeverity = kSeverityShow;
    s->commStatus = kClassWait;
    s->commResult = code;
}

// Moves n read characters into the buffer from receivedCount on, with echo, line-end
// insertion and the terminator test. Answers the result so far (0, or the length up to a
// terminator); stored counts the characters that went into the buffer.
int16_t storeCharacters(Session* s, uint8_t* buffer, int16_t n, int16_t terminator, int16_t result, int16_t& stored) {
    const bool echo = s->echoReceived != 0;
    const bool crToCrLf = s->terminalSettings.inboundCrLf != 0;
    const bool lfToLfCr = s->InLFCR != 0;
    int16_t position = s->receivedCount;
    if (!echo && !crToCrLf && !lfToLfCr && terminator == 0) { // nothing to do per character
        std::memcpy(buffer + position, s->readBuffer, size_t(n));
        stored = n;
        return result;
    }
    const uint8_t wanted = uint8_t(terminator & 0x7F);
    for (stored = 0; stored < n;) {
        const uint8_t c = s->readBuffer[stored++];
        buffer[position] = c;
        // The echo comes before any insertion, so only the received character is sent back.
        if (echo) CommOp(OpSendChar, s, &buffer[position], 1);
        if (crToCrLf && c == kCarriageReturn) {
            // Inserted characters are added to receivedCount here, read ones by the caller through
            // stored. From 0, "A" and CR with an inserted LF give 1 + 2 = 3.
            buffer[++position] = kLineFeed;
            ++s->receivedCount;
        } else if (lfToLfCr && c == kLineFeed) {
            buffer[++position] = kCarriageReturn;
            ++s->receivedCount;
        }
        // The test sees the last character put in the buffer, so a terminator of LF is also met by
        // an LF inserted after CR.
        if (terminator != 0 && buffer[position] == wanted) {
            // For terminators other than NUL the loop goes on, so the result is the length up to
            // the last match in this read, and the characters after it are still stored.
            result = int16_t(position + 1);
            if (wanted == 0) break; // the NUL terminator: the rest of this read is dropped
        }
        ++position;
    }
    return result;
}

} // namespace

uint16_t WaitingToReceive(Session* s) { return CheckPortErrors(s) == kGoOn ? receiveQueueCount(s) : 0; }

int16_t ReceiveWithTimeout(Session* s, uint8_t* buffer, int16_t count, int16_t terminator, int16_t timeout) {
    s->receivedCount = 0;
    s->errorSeverity = 0;
    // The countdown is only started and tested here; it must be decremented elsewhere while the
    // loop runs.
    if (timeout > 0) s->timeoutCountdown = timeout;
    int16_t result = 0;
    int16_t lastRead = 0;
    while (result == 0) {
        if (CheckPortErrors(s) != kGoOn) {
            s->timeoutCountdown = 0;
            return lastRead;
        }
        // The poll comes before the online test so that the carrier state is tracked offline too.
        if (PollCommEvent(kPollEvents, s, kCarrierChange) != 0 && s->online) {
            s->errorSeverity = kSeverityGiveUp;
            s->commStatus = kClassCarrier;
            s->commResult = kCodeCarrierLostInWait;
            s->online = 0;
            s->timeoutCountdown = 0;
            return lastRead;
        }
        const uint16_t waiting = receiveQueueCount(s);
        if (waiting > 0 && count > 0) {
            int16_t n = int16_t(waiting < 0x7FFF ? waiting : 0x7FFF);
            bool truncated = false;
            // With count 10 and 8 received, 2 waiting characters complete the read, while 5 are
            // cut to 2 and end it as a truncation.
            if (s->receivedCount + n > count) {
                n = int16_t(count - s->receivedCount);
                truncated = true;
            } else if (s->receivedCount + n == count) {
                result = count;
            }
            if (n > 0) {
                lastRead = CommOp(OpRead, s, s->readBuffer, n);
                if (lastRead < 0) {
                    s->errorSeverity = kSeverityShow;
                    s->timeoutCountdown = 0;
                    return kWaitFailed;
                }
                int16_t stored = 0;
                result = storeCharacters(s, buffer, n, terminator, result, stored);
                s->receivedCount = int16_t(s->receivedCount + stored);
            }
            // Set after the storing, so the characters that fit are in the buffer, and a
            // terminator found in the same read is overridden.
            if (truncated) {
                setWaitError(s, kTextDataTruncation);
                result = kWaitFailed;
            }
        }
        if (timeout == kLookOnce && result == 0) return s->receivedCount;
        if (timeout == kLookOnceAndPump && result == 0) {
            const int16_t pumped = PumpMessage(s, StandardWaitFilter, 0);
            return pumped != 0 ? pumped : s->receivedCount;
        }
        const int16_t pumped = PumpMessage(s, StandardWaitFilter, 0);
        // A finished read takes precedence over the filter's answer. The time-out is tested last,
        // so data that completes the read in the final pass still counts.
        if (result == 0) result = pumped;
        if (s->timeoutCountdown <= 0 && timeout > 0 && result == 0) {
            setWaitError(s, kTextTimeout);
            result = kWaitFailed;
        }
    }
    s->timeoutCountdown = 0;
    return result;
}
