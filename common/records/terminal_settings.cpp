#include "common/records/terminal_settings.h"

#include "common/records/byte_layout.h"

namespace {

// The stored order of the fields, for writing (const settings) and reading alike.
constexpr auto kFields = [](auto& walk, auto& settings) {
    walk.field(settings.terminalType);
    walk.field(settings.fontSize);
    walk.field(settings.caretType);
    walk.field(settings.bufferLines);
    walk.field(settings.screenRows);
    walk.field(settings.screenColumns);
    walk.field(settings.textColorSetting);
    walk.field(settings.backColorSetting);
    walk.field(settings.outboundCrLf);
    walk.field(settings.autoWrap);
    walk.field(settings.localEcho);
    walk.field(settings.ansiColors);
    walk.field(settings.fontName);
    walk.field(settings.inboundCrLf);
    walk.field(settings.forceHighIntensity);
    walk.field(settings.reserved);
};

} // namespace

void WriteTerminalSettings(const TerminalSettings& settings, std::span<uint8_t, kTerminalSettingsBytes> out) {
    WriteRecord(settings, out, kFields);
}

TerminalSettings ReadTerminalSettings(std::span<const uint8_t, kTerminalSettingsBytes> in) {
    return ReadRecord<TerminalSettings>(in, kFields);
}
