#include "common/records/port_settings.h"

#include "common/records/byte_layout.h"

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
