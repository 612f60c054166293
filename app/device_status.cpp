/*
 * Answers status requests in two steps: DeviceStatusText builds the reply for a terminal type
 * without touching the session, and DeviceStatusReply feeds it the session's type and cursor and
 * sends the result.
 */
#include "app/device_status.h"

#include "comm/comm_op.h"
#include "kit/terminal/terminal_api.h"

#include <cstdio>

namespace {

constexpr int16_t kTerminalType3 = 3;

const char* FixedReply(int16_t terminalType, int16_t request) {
    if (terminalType == kTerminalVt100 && request == kRequestIdentify) return "\033[?1;2c";
    if (terminalType == kTerminalVt100 && request == kRequestStatus) return "\033[0n";
    if (terminalType == kTerminalType3 && request == kRequestIdentify) return "\033[?7;5;1c";
    return nullptr;
}

} // namespace

int DeviceStatusText(int16_t terminalType, int16_t request, int16_t row, int16_t column, char* out) {
    const bool reportsPosition =
        terminalType == kTerminalAnsi || terminalType == kTerminalVt100 || terminalType == kTerminalType3;
    // Row 5, column 12 gives ESC [5;12R, 7 characters. Two five-digit numbers make 14 and the NUL,
    // which still fits kLongestStatusReply.
    if (request == kRequestCursorPosition && reportsPosition)
        return std::snprintf(out, kLongestStatusReply, "\033[%d;%dR", row, column);
    const char* reply = FixedReply(terminalType, request);
    return reply ? std::snprintf(out, kLongestStatusReply, "%s", reply) : 0;
}

int16_t DeviceStatusReply(Session* s, int16_t request) {
    char reply[kLongestStatusReply];
    const int length =
        DeviceStatusText(s->terminalSettings.terminalType, request, s->cursorRow, s->cursorColumn, reply);
    // A length of 0 means this terminal has no such reply, and nothing is sent; the NUL is not
    // counted, so it stays off the line.
    if (length > 0) CommOp(OpWrite, s, reinterpret_cast<uint8_t*>(reply), int16_t(length));
    return 0;
}
