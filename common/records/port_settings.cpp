/*
 * Converts the port set-up to and from its 38 stored bytes through one shared field list, so
 * writing and reading cannot disagree on the order.
 */
#include "common/records/port_settings.h"

#include "common/records/byte_layout.h"

namespace {

// The stored order of the fields, for writing (const settings) and reading alike.
constexpr auto kFields = [](auto& walk, auto& settings) {
    walk.field(settings.portIndex);
    walk.field(settings.SpeedCode);
    walk.field(settings.FlowControl);
    walk.field(settings.parity);
    walk.field(settings.dataBits);
    walk.field(settings.stopBits);
    walk.field(settings.carrierDetect);
    walk.field(settings.lockBaudRate);
    walk.field(settings.parityCheck);
    // Nine words fill bytes 0 to 17 and these 20 bytes the rest, 38 in all.
    walk.field(settings.reserved);
};

} // namespace

void WritePortSettings(const PortSettings& settings, std::span<uint8_t, kPortSettingsBytes> out) {
    WriteRecord(settings, out, kFields);
}

PortSettings ReadPortSettings(std::span<const uint8_t, kPortSettingsBytes> in) {
    return ReadRecord<PortSettings>(in, kFields);
}
