#pragma once
// TerminalSettings: the terminal set-up kept in the Session, stored in the configuration
// file ("Terminal") and in every dialing-directory entry.

#include <cstddef>
#include <cstdint>
#include <span>

struct TerminalSettings {
    int16_t terminalType; // 0 ANSI, 1 VT100, 2 TTY
    int16_t fontSize; // index in the font-size list (0 = "10" .. 10 = "30")
    int16_t caretType; // 0 block, 1 underline, 2 vertical bar
    int16_t bufferLines; // scroll-back lines, 50..2000
    int16_t screenRows; // 12..50
    int16_t screenColumns; // 40..240
    uint32_t textColorSetting; // foreground, 0x00BBGGRR
    uint32_t backColorSetting; // background, 0x00BBGGRR
    int16_t outboundCrLf; // send CR as CR LF
    int16_t autoWrap;
    int16_t localEcho;
    int16_t ansiColors;
    char fontName[20]; // face name of the terminal font
    int16_t inboundCrLf; // a received CR becomes CR LF
    int16_t forceHighIntensity;
    uint8_t reserved[16];
};

inline constexpr size_t kTerminalSettingsBytes = 68;
static_assert(sizeof(TerminalSettings) == kTerminalSettingsBytes);

void WriteTerminalSettings(const TerminalSettings& settings, std::span<uint8_t, kTerminalSettingsBytes> out);
TerminalSettings ReadTerminalSettings(std::span<const uint8_t, kTerminalSettingsBytes> in);

// A record from a file or a hand-edited value made safe to apply: each field outside the
// range its dialog allows is replaced by its default (the other fields are kept), the face
// name ends inside its field (an empty one becomes "Terminal"), and the colours lose any
// bits above red, green and blue. Answers whether anything was replaced.
bool KeepTerminalSettingsInRange(TerminalSettings& settings);
