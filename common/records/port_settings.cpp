#include "common/records/port_settings.h"

#include "common/records/byte_layout.h"

#include <iterator>

namespace {

struct SpeedRow {
    int32_t bitsPerSecond;
    uint16_t driverCode;
};

constexpr SpeedRow kSpeedTable[] = {
    {300, 0xFF11},   {600, 0xFF12},   {1200, 0xFF13},  {2400, 0xFF14},   {4800, 0xFF15},
    {9600, 0xFF16},  {19200, 0xFF18}, {110, 0xFF10},   {14400, 0xFF17},  {38400, 0xFF1B},
    {57600, 0xFF1F}, {115200, 0xFF23}, {0, 0xFF27},
};

const SpeedRow* SpeedRowOf(int16_t speedCode) {
    if (speedCode < 0 || size_t(speedCode) >= std::size(kSpeedTable)) return nullptr;
    return &kSpeedTable[speedCode];
}

} // namespace

int32_t LineSpeedOf(int16_t speedCode) {
    const SpeedRow* row = SpeedRowOf(speedCode);
    return row ? row->bitsPerSecond : 0;
}

uint16_t DriverSpeedCodeOf(int16_t speedCode) {
    const SpeedRow* row = SpeedRowOf(speedCode);
    return row ? row->driverCode : 0;
}

void WritePortSettings(const PortSettings& settings, std::span<uint8_t, kPortSettingsBytes> out) {
    ByteWriter w(out);
    w.int16(settings.portIndex);
    w.int16(settings.SpeedCode);
    w.int16(settings.FlowControl);
    w.int16(settings.parity);
    w.int16(settings.dataBits);
    w.int16(settings.stopBits);
    w.int16(settings.carrierDetect);
    w.int16(settings.lockBaudRate);
    w.int16(settings.parityCheck);
    w.bytes(settings.reserved, sizeof settings.reserved);
}

PortSettings ReadPortSettings(std::span<const uint8_t, kPortSettingsBytes> in) {
    ByteReader r(in);
    PortSettings settings{};
    settings.portIndex = r.int16();
    settings.SpeedCode = r.int16();
    settings.FlowControl = r.int16();
    settings.parity = r.int16();
    settings.dataBits = r.int16();
    settings.stopBits = r.int16();
    settings.carrierDetect = r.int16();
    settings.lockBaudRate = r.int16();
    settings.parityCheck = r.int16();
    r.bytes(settings.reserved, sizeof settings.reserved);
    return settings;
}
