/*
 * Cuts the modem's bytes into reply lines and words. Port reads fill one look-ahead buffer;
 * ReadResponseLine takes bytes up to a carriage return and leaves the others for the next call,
 * and ReadWordLine searches such lines for a word. The buffer belongs to the program and not to a
 * Session, so FlushModemLine has to run wherever older bytes must not count as a reply.
 */
#include "modem/reply_reader.h"

#include "comm/comm_op.h"
#include "comm/error_report.h"
#include "comm/receive.h"
#include "modem/wait_deadline.h"

#include <cstring>

namespace {

constexpr int16_t kLookAheadSize = 64;
constexpr uint8_t kCarriageReturn = 13;
constexpr uint8_t kLineFeed = 10;

// Room for a full read plus the line ends the receive routine may insert.
uint8_t g_lookAhead[2 * kLookAheadSize + 1];
// The held bytes start at g_lookAhead[0]; whoever takes some moves the others down and lowers this
// count.
int16_t g_held = 0;

// Fills the empty look-ahead buffer: the count received, or the wait's failure.
int16_t fillLookAhead(Session* s, int16_t timeoutSeconds) {
    const int16_t result = ReceiveWithTimeout(s, g_lookAhead, kLookAheadSize, kCarriageReturn, timeoutSeconds);
    // A truncated read still delivered bytes, so it counts as a success. Its result is -2, which
    // is why the count comes from receivedCount.
    const bool cut = result == -2 && s->commStatus == kClassWait && s->commResult == kTextDataTruncation;
    if (result > 0 || cut) {
        if (cut) ClearPendingError(s);
        g_held = s->receivedCount;
        return g_held;
    }
    return result;
}

} // namespace

int16_t TimeOutWait(Session* s) {
    s->errorSeverity = kSeverityShow;
    s->commStatus = kClassWait;
    s->commResult = kTextTimeout;
    return -2;
}

int16_t ResetLookAhead() {
    g_held = 0;
    return 0;
}

void EndConnectReply() {
    if (g_held == 0 || g_lookAhead[0] != kLineFeed) return;
    std::memmove(g_lookAhead, g_lookAhead + 1, size_t(g_held - 1));
    --g_held;
}

int16_t TakeLookAhead(uint8_t* out, int16_t maximum) {
    const int16_t n = g_held < maximum ? g_held : maximum;
    if (n <= 0) return 0;
    std::memcpy(out, g_lookAhead, size_t(n));
    std::memmove(g_lookAhead, g_lookAhead + n, size_t(g_held - n));
    g_held = int16_t(g_held - n);
    return n;
}

void FlushModemLine(Session* s) {
    CommOp(OpFlush, s, nullptr, 0);
    CommOp(OpFlush, s, nullptr, 1);
    ResetLookAhead();
}

int16_t ReadResponseLine(Session* s, uint8_t* buffer, int16_t maximum, int16_t timeoutSeconds) {
    int16_t length = 0;
    bool ended = false;
    // With "\r\nOK\r\n" held, one call answers "\r" (length 1), the next "\nOK\r" (length 4), and
    // the last line feed stays for the call after.
    while (!ended && length < maximum) {
        if (g_held == 0) {
            const int16_t got = fillLookAhead(s, timeoutSeconds);
            if (got <= 0) {
                buffer[0] = 0;
                return got;
            }
        }
        int16_t taken = 0;
        while (taken < g_held && length < maximum && !ended) {
            buffer[length++] = g_lookAhead[taken];
            ended = g_lookAhead[taken++] == kCarriageReturn;
        }
        std::memmove(g_lookAhead, g_lookAhead + taken, size_t(g_held - taken));
        g_held = int16_t(g_held - taken);
    }
    buffer[length] = 0;
    return length;
}

// Separators before a word are skipped; only one after it ends it. "\nOK\r" gives "OK" with length
// 2. A word that reaches the limit leaves rest null, just as the end of the text does.
int16_t ExtractWord(const char* text, char* word, int16_t limit, bool spacesAllowed, const char** rest) {
    int16_t length = 0;
    *rest = nullptr;
    for (const char* p = text; *p != '\0'; ++p) {
        char c = *p;
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        const bool wordChar = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (spacesAllowed && c == ' ');
        if (wordChar) {
            word[length++] = c;
            if (length == limit - 1) break;
        } else if (length > 0) {
            *rest = p + 1;
            break;
        }
    }
    word[length] = '\0';
    return length;
}

int16_t ReadWordLine(Session* s, uint8_t* buffer, int16_t maximum, int16_t timeoutSeconds, const char* expected,
                     bool spacesAllowed) {
    const WaitDeadline deadline(timeoutSeconds);
    for (;;) {
        if (deadline.expired()) return TimeOutWait(s);
        const int16_t count = ReadResponseLine(s, buffer, maximum, deadline.secondsLeft());
        if (count <= 0) return count;
        char word[kWordLimit];
        const char* rest = reinterpret_cast<const char*>(buffer);
        // rest may be both source and result, because text is a copy of the pointer. Without
        // spacesAllowed, "NO CARRIER" is compared as "NO" and then "CARRIER".
        while (rest != nullptr && ExtractWord(rest, word, kWordLimit, spacesAllowed, &rest) > 0) {
            // Tested before ERROR, so a caller that takes any word gets an ERROR line as its
            // reply.
            if (expected[0] == '\0' || std::strcmp(word, expected) == 0) return count;
            if (std::strcmp(word, "ERROR") == 0) { // the modem's final answer: no OK will follow
                buffer[0] = 0;
                return 0;
            }
        }
    }
}

int16_t WaitForWord(Session* s, uint8_t* buffer, int16_t maximum, int16_t timeoutSeconds, const char* expected,
                    bool spacesAllowed) {
    const int16_t count = ReadWordLine(s, buffer, maximum, timeoutSeconds, expected, spacesAllowed);
    FlushModemLine(s);
    return count;
}
