#include "common/records/terminal_settings.h"

#include "common/records/byte_layout.h"

void WriteTerminalSettings(const TerminalSettings& settings, std::span<uint8_t, kTerminalSettingsBytes> out) {
    ByteWriter w(out);
    w.int16(settings.terminalType);
    w.int16(settings.fontSize);
    w.int16(settings.caretType);
    w.int16(settings.bufferLines);
    w.int16(settings.screenRows);
    w.int16(settings.screenColumns);
    w.int32(int32_t(settings.textColorSetting));
    w.int32(int32_t(settings.backColorSetting));
    w.int16(settings.outboundCrLf);
    w.int16(settings.autoWrap);
    w.int16(settings.localEcho);
    w.int16(settings.ansiColors);
    w.text(settings.fontName, sizeof settings.fontName);
    w.int16(settings.inboundCrLf);
    w.int16(settings.forceHighIntensity);
    w.bytes(settings.reserved, sizeof settings.reserved);
}

TerminalSettings ReadTerminalSettings(std::span<const uint8_t, kTerminalSettingsBytes> in) {
    ByteReader r(in);
    TerminalSettings settings{};
    settings.terminalType = r.int16();
    settings.fontSize = r.int16();
    settings.caretType = r.int16();
    settings.bufferLines = r.int16();
    settings.screenRows = r.int16();
    settings.screenColumns = r.int16();
    settings.textColorSetting = uint32_t(r.int32());
    settings.backColorSetting = uint32_t(r.int32());
    settings.outboundCrLf = r.int16();
    settings.autoWrap = r.int16();
    settings.localEcho = r.int16();
    settings.ansiColors = r.int16();
    r.text(settings.fontName, sizeof settings.fontName);
    settings.inboundCrLf = r.int16();
    settings.forceHighIntensity = r.int16();
    r.bytes(settings.reserved, sizeof settings.reserved);
    return settings;
}
