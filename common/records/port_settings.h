#pragma once
// PortSettings: the port set-up kept in the Session, stored in the configuration file
// ("Com Port") and in every dialing-directory entry.

#include <cstddef>
#include <cstdint>
#include <span>

struct PortSettings {
    int16_t portIndex; // 0 to 3 for COM1 to COM4; -1 = no usable port
    int16_t SpeedCode; // row of the speed table, 0 to 12
    int16_t FlowControl; // 0 none, 1 DTR/DSR, 2 RTS/CTS, 3 Xon/Xoff
    int16_t parity; // 0 none, 1 odd, 2 even, 3 mark, 4 space
    int16_t dataBits; // 0, 1, 2 for 6, 7, 8 data bits
    int16_t stopBits; // 0 one stop bit
    int16_t carrierDetect; // 1 = watch the carrier
    int16_t lockBaudRate; // 1 = keep the configured speed when a modem connects
    int16_t parityCheck; // 1 = report receive parity errors
    uint8_t reserved[20]; // zero
};

inline constexpr size_t kPortSettingsBytes = 38;
static_assert(sizeof(PortSettings) == kPortSettingsBytes);

void WritePortSettings(const PortSettings& settings, std::span<uint8_t, kPortSettingsBytes> out);
PortSettings ReadPortSettings(std::span<const uint8_t, kPortSettingsBytes> in);
