/*
 * Converts the terminal set-up to and from its 68 stored bytes through one field list, and
 * separately repairs values outside their ranges. Reading takes numbers as they are stored,
 * without checking them. The range check therefore has to run after a read, before the values are
 * applied.
 */
#include "common/records/terminal_settings.h"

#include "common/records/byte_layout.h"

#include <cstring>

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

namespace {

// Puts in the fallback, not the nearest limit: bufferLines of 3000 becomes 250, not 2000. Both
// limits are themselves accepted.
bool KeepInRange(int16_t& field, int lowest, int highest, int16_t fallback) {
    if (field >= lowest && field <= highest) return false;
    field = fallback;
    return true;
}

} // namespace

bool KeepTerminalSettingsInRange(TerminalSettings& t) {
    bool replaced = false;
    // The |= runs every check even after one has replaced something; a short-circuiting || would
    // leave later fields unchecked.
    replaced |= KeepInRange(t.terminalType, 0, 2, 0);
    replaced |= KeepInRange(t.fontSize, 0, 10, 2);
    replaced |= KeepInRange(t.caretType, 0, 2, 0);
    replaced |= KeepInRange(t.bufferLines, 50, 2000, 250);
    replaced |= KeepInRange(t.screenRows, 12, 50, 25);
    replaced |= KeepInRange(t.screenColumns, 40, 240, 80);
    if (t.fontName[sizeof t.fontName - 1] != '\0' || t.fontName[0] == '\0') {
        std::memset(t.fontName, 0, sizeof t.fontName);
        // Copies the eight letters without a NUL; the memset before it supplies the terminator.
        std::memcpy(t.fontName, "Terminal", 8);
        replaced = true;
    }
    for (uint32_t* colour : {&t.textColorSetting, &t.backColorSetting}) {
        // Tested before the mask below clears the evidence: 0x01FF0000 is reported, then becomes
        // 0x00FF0000.
        replaced |= (*colour & 0xFF000000u) != 0;
        *colour &= 0x00FFFFFFu;
    }
    return replaced;
}
