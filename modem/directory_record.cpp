/*
 * Converts a record to and from its 204 stored bytes by handing each of its four parts a fixed
 * slice of the array. Reading does not judge the values: LooksLikeRecord screens the raw bytes
 * beforehand, and CheckDirectoryRecord repairs the fields afterwards.
 */
#include "modem/directory_record.h"

#include <span>

namespace {

// Shared by writing and reading, so a change here makes existing files unreadable. The offsets
// leave 88 bytes for the entry, 38 for the port, 68 for the terminal and 10 for ZMODEM.
constexpr size_t kPortOffset = 88, kTerminalOffset = 126, kZmodemOffset = 194;

// Answers 1 for a replaced field and 0 otherwise, so the caller can add the answers up to a count.
template <class T>
int keepInRange(T& field, long low, long high, T fallback) {
    if (field >= low && field <= high) return 0;
    field = fallback;
    return 1;
}

} // namespace

DirectoryRecordBytes WriteDirectoryRecord(const DirectoryRecord& record) {
    DirectoryRecordBytes bytes{};
    WriteDirectoryEntry(record.entry, std::span<uint8_t, kDirectoryEntryBytes>(bytes.data(), kDirectoryEntryBytes));
    WritePortSettings(record.port,
                      std::span<uint8_t, kPortSettingsBytes>(bytes.data() + kPortOffset, kPortSettingsBytes));
    WriteTerminalSettings(
        record.terminal,
        std::span<uint8_t, kTerminalSettingsBytes>(bytes.data() + kTerminalOffset, kTerminalSettingsBytes));
    WriteZmodemOptions(record.zmodem,
                       std::span<uint8_t, kZmodemOptionsBytes>(bytes.data() + kZmodemOffset, kZmodemOptionsBytes));
    return bytes;
}

DirectoryRecord ReadDirectoryRecord(const DirectoryRecordBytes& bytes) {
    DirectoryRecord record{};
    record.entry =
        ReadDirectoryEntry(std::span<const uint8_t, kDirectoryEntryBytes>(bytes.data(), kDirectoryEntryBytes));
    record.port =
        ReadPortSettings(std::span<const uint8_t, kPortSettingsBytes>(bytes.data() + kPortOffset, kPortSettingsBytes));
    record.terminal = ReadTerminalSettings(
        std::span<const uint8_t, kTerminalSettingsBytes>(bytes.data() + kTerminalOffset, kTerminalSettingsBytes));
    record.zmodem = ReadZmodemOptions(
        std::span<const uint8_t, kZmodemOptionsBytes>(bytes.data() + kZmodemOffset, kZmodemOptionsBytes));
    return record;
}

bool LooksLikeRecord(const DirectoryRecordBytes& bytes) {
    constexpr size_t kTitleBytes = sizeof(DirectoryEntry::title);
    for (size_t i = 0; i < kTitleBytes; ++i) {
        // A zero in the first byte passes too, which is how a free record is accepted. Bytes after
        // the zero are not looked at.
        if (bytes[i] == 0) return true;
        if (bytes[i] < 0x20 || bytes[i] == 0x7F) return false;
    }
    // No zero within the field means the title has no end.
    return false;
}

int CheckDirectoryRecord(DirectoryRecord& record) {
    PortSettings& p = record.port;
    TerminalSettings& t = record.terminal;
    ZmodemOptions& z = record.zmodem;
    // A bad value becomes the default, not the nearest limit: 20 buffer lines turn into 500, not
    // 50. Speed codes stop at 11, so the unknown speed 12 and the modem speeds above it become 5.
    return keepInRange<int16_t>(record.entry.protocol, 0, 8, 7) + keepInRange<int16_t>(p.portIndex, 0, 3, 0) +
        keepInRange<int16_t>(p.SpeedCode, 0, 11, 5) + keepInRange<int16_t>(p.FlowControl, 0, 3, 0) +
        keepInRange<int16_t>(p.parity, 0, 4, 0) + keepInRange<int16_t>(p.dataBits, 0, 2, 2) +
        keepInRange<int16_t>(p.stopBits, 0, 2, 0) + keepInRange<int16_t>(p.carrierDetect, 0, 1, 0) +
        keepInRange<int16_t>(p.lockBaudRate, 0, 1, 0) + keepInRange<int16_t>(p.parityCheck, 0, 1, 0) +
        keepInRange<int16_t>(t.terminalType, 0, 2, 0) + keepInRange<int16_t>(t.fontSize, 0, 10, 0) +
        keepInRange<int16_t>(t.caretType, 0, 2, 0) + keepInRange<int16_t>(t.bufferLines, 50, 2000, 500) +
        keepInRange<int16_t>(t.screenRows, 12, 50, 25) + keepInRange<int16_t>(t.screenColumns, 40, 240, 80) +
        keepInRange<uint32_t>(t.textColorSetting, 0, 0xFFFFFF, 0xC0C0C0) +
        keepInRange<uint32_t>(t.backColorSetting, 0, 0xFFFFFF, 0) + keepInRange<int16_t>(z.crc32, 0, 1, 1) +
        keepInRange<int16_t>(z.sendOption, 0, 2, 1) + keepInRange<int16_t>(z.receiveOverride, 0, 3, 0);
}
