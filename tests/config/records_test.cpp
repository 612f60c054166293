#include "common/records/directory_entry.h"
#include "common/records/port_settings.h"
#include "common/records/terminal_settings.h"
#include "common/records/zmodem_options.h"
#include "common/session.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

TEST(Records, PortSettingsAreNineLittleEndianWordsThenReserved) {
    PortSettings settings{};
    settings.portIndex = -1;
    settings.SpeedCode = 12;
    settings.parityCheck = 0x0102;
    settings.reserved[19] = 7;
    std::array<uint8_t, kPortSettingsBytes> bytes{};
    WritePortSettings(settings, bytes);
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xFF);
    EXPECT_EQ(bytes[2], 12);
    EXPECT_EQ(bytes[16], 0x02);
    EXPECT_EQ(bytes[17], 0x01);
    EXPECT_EQ(bytes[37], 7);
    PortSettings back = ReadPortSettings(bytes);
    EXPECT_EQ(std::memcmp(&back, &settings, sizeof settings), 0);
}

TEST(Records, TerminalSettingsKeepColoursAndFontName) {
    TerminalSettings settings{};
    settings.screenColumns = 240;
    settings.textColorSetting = 0x00FFFFFF;
    settings.backColorSetting = 0x00123456;
    std::strcpy(settings.fontName, "Terminal");
    settings.forceHighIntensity = 1;
    std::array<uint8_t, kTerminalSettingsBytes> bytes{};
    WriteTerminalSettings(settings, bytes);
    EXPECT_EQ(bytes[12], 0xFF);
    EXPECT_EQ(bytes[16], 0x56);
    EXPECT_EQ(bytes[19], 0x00);
    EXPECT_EQ(std::memcmp(&bytes[28], "Terminal", 9), 0);
    EXPECT_EQ(bytes[50], 1);
    TerminalSettings back = ReadTerminalSettings(bytes);
    EXPECT_EQ(std::memcmp(&back, &settings, sizeof settings), 0);
}

TEST(Records, DirectoryEntryStoresProtocolAtByte53) {
    DirectoryEntry entry{};
    std::strcpy(entry.title, "Home, sweet home");
    std::strcpy(entry.phoneNumber, "127.0.0.1:2323");
    entry.protocol = 7;
    std::strcpy(entry.logonScript, "LOGON.OSP");
    std::array<uint8_t, kDirectoryEntryBytes> bytes{};
    WriteDirectoryEntry(entry, bytes);
    EXPECT_EQ(bytes[53], 7);
    EXPECT_EQ(bytes[54], 0);
    EXPECT_EQ(std::memcmp(&bytes[55], "LOGON.OSP", 10), 0);
    DirectoryEntry back = ReadDirectoryEntry(bytes);
    EXPECT_STREQ(back.title, entry.title);
    EXPECT_STREQ(back.phoneNumber, entry.phoneNumber);
    EXPECT_EQ(back.protocol, 7);
    EXPECT_STREQ(back.logonScript, entry.logonScript);
}

TEST(Records, ATextFieldWithoutTerminatorIsCutInsideItsField) {
    std::array<uint8_t, kDirectoryEntryBytes> bytes;
    bytes.fill('A');
    DirectoryEntry entry = ReadDirectoryEntry(bytes);
    EXPECT_EQ(std::strlen(entry.title), 26u);
    EXPECT_EQ(std::strlen(entry.phoneNumber), 25u);
    EXPECT_EQ(std::strlen(entry.logonScript), 12u);
}

TEST(Records, ZmodemOptionsRoundTrip) {
    ZmodemOptions options{1, 0, 0, 1, 3};
    std::array<uint8_t, kZmodemOptionsBytes> bytes{};
    WriteZmodemOptions(options, bytes);
    EXPECT_EQ(bytes[8], 3);
    ZmodemOptions back = ReadZmodemOptions(bytes);
    EXPECT_EQ(std::memcmp(&back, &options, sizeof options), 0);
}
