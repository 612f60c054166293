#include "comm/engine/rates.h"

#include "comm/speed_table.h"
#include "common/session.h"

namespace {

constexpr int32_t kSlowestLineSpeed = 110;

// Characters per second on the line: ten bits per character.
int32_t LineCharsPerSecond(const Session* session) {
    int16_t code = session->portSettings.SpeedCode;
    int32_t speed = code >= 0 && code < kSpeedRows ? int32_t(kSpeedTable[code].bitsPerSecond) : 0;
    return (speed < 10 ? kSlowestLineSpeed : speed) / 10;
}

// Line-speed estimates grow by 1/overhead for the protocol's framing.
int32_t OverheadDivisor(int16_t protocol) {
    if (protocol == 0) return 1; // ASCII
    if (protocol == 1 || protocol == 2) return 6; // XModem, XModem CRC
    if (protocol >= 3 && protocol <= 7) return 11; // 1K blocks, YModem family, ZModem
    return 6; // Kermit: short packets, like XModem
}

} // namespace

int16_t BlockTimeoutSeconds(Session* session) {
    uint16_t perSecond = uint16_t(LineCharsPerSecond(session));
    return int16_t(uint16_t(uint16_t(session->blockLength) / perSecond + 1));
}

int32_t ThroughputOf(const Session* session, int32_t bytesDone) {
    return session->transferElapsed > 0 ? bytesDone / session->transferElapsed : 0;
}

int32_t EstimateSecondsRemaining(Session* session, int32_t bytesDone) {
    int32_t remaining = int32_t(uint32_t(session->transferFileSize) - uint32_t(bytesDone)); // 32-bit wrap
    if (remaining <= 0) return 0;
    int32_t throughput = ThroughputOf(session, bytesDone);
    if (throughput > 0) return remaining / throughput;
    int32_t t = remaining / LineCharsPerSecond(session);
    return t + t / OverheadDivisor(session->currentEntry.protocol);
}
