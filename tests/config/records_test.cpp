// The stored records against golden records made by hand: every field holds a value of
// its own, so a field stored out of its place, in the wrong width or byte order changes
// the bytes.

#include "common/records/directory_entry.h"
#include "common/records/port_settings.h"
#include "common/records/terminal_settings.h"
#include "common/records/zmodem_options.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Golden bytes from pieces: little-endian words, a text padded with NULs to its field's
// width, and runs of literal bytes.
struct Golden {
    Bytes bytes;
    // The low byte goes first, so word(5) gives 05 00.
    Golden& word(uint16_t w) {
        bytes.push_back(uint8_t(w & 0xFF));
        bytes.push_back(uint8_t(w >> 8));
        return *this;
    }
    Golden& raw(std::initializer_list<uint8_t> b) {
        bytes.insert(bytes.end(), b);
        return *this;
    }
    // LOGON.OSP at width 13 gives 9 letters and 4 zeros. At the resize bytes already includes t,
    // so taking t.size() off again gives the end of the field.
    Golden& text(const std::string& t, size_t width) {
        bytes.insert(bytes.end(), t.begin(), t.end());
        bytes.resize(bytes.size() + width - t.size(), 0);
        return *this;
    }
    Golden& zeros(size_t n) {
        bytes.resize(bytes.size() + n, 0);
        return *this;
    }
};

// The writer gives exactly golden, and the reader makes the record again from it.
template <class Record, size_t N>
void ExpectStoredAs(const Record& record, const Bytes& golden, void (*write)(const Record&, std::span<uint8_t, N>),
                    Record (*read)(std::span<const uint8_t, N>)) {
    // A wrong size ends the helper here; the copy into the N-byte array below could otherwise run
    // past its end.
    ASSERT_EQ(golden.size(), N);
    std::array<uint8_t, N> bytes{};
    write(record, bytes);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.end()), golden);
    std::array<uint8_t, N> in{};
    std::copy(golden.begin(), golden.end(), in.begin());
    const Record back = read(in);
    // Compares the bytes behind a text's NUL as well, so the record passed in must start zeroed or
    // be filled completely, and the reader has to leave unused text bytes at 0.
    EXPECT_EQ(std::memcmp(&back, &record, sizeof record), 0);
}

} // namespace

// The values show the byte order: -1 gives FF FF and 0x0201 gives 01 02. Marking only the first
// and last reserved bytes is enough to pin where the run of 20 begins and ends, after 18 bytes of
// fields.
TEST(Records, PortSettingsMatchTheGoldenRecord) {
    PortSettings settings{};
    settings.portIndex = -1;
    settings.SpeedCode = 12;
    settings.FlowControl = 3;
    settings.parity = 4;
    settings.dataBits = 2;
    settings.stopBits = 1;
    settings.carrierDetect = 0x0201;
    settings.lockBaudRate = 5;
    settings.parityCheck = 0x0706;
    settings.reserved[0] = 0xA0;
    settings.reserved[19] = 0xB3;
    Golden golden;
    golden
        .raw({0xFF, 0xFF, 0x0C, 0x00, 0x03, 0x00, 0x04, 0x00, 0x02, 0x00, 0x01, 0x00, 0x01, 0x02, 0x05, 0x00, 0x06,
              0x07})
        .raw({0xA0})
        .zeros(18)
        .raw({0xB3});
    ExpectStoredAs(settings, golden.bytes, WritePortSettings, ReadPortSettings);
}

// Colours take four bytes, low byte first, so 0x00112233 becomes 33 22 11 00, and 2000, which is
// 0x07D0, becomes D0 07. autoWrap comes before localEcho here, the other way round from the
// Terminal line of the configuration file.
TEST(Records, TerminalSettingsMatchTheGoldenRecord) {
    TerminalSettings settings{};
    settings.terminalType = 2;
    settings.fontSize = 10;
    settings.caretType = 1;
    settings.bufferLines = 2000;
    settings.screenRows = 50;
    settings.screenColumns = 132;
    settings.textColorSetting = 0x00112233;
    settings.backColorSetting = 0x00445566;
    settings.outboundCrLf = 4;
    settings.autoWrap = 5;
    settings.localEcho = 6;
    settings.ansiColors = 7;
    std::strcpy(settings.fontName, "Fixedsys");
    settings.inboundCrLf = 8;
    settings.forceHighIntensity = 9;
    settings.reserved[0] = 0xC0;
    settings.reserved[15] = 0xCF;
    Golden golden;
    golden.raw({0x02, 0x00, 0x0A, 0x00, 0x01, 0x00, 0xD0, 0x07, 0x32, 0x00, 0x84, 0x00})
        .raw({0x33, 0x22, 0x11, 0x00, 0x66, 0x55, 0x44, 0x00})
        .raw({0x04, 0x00, 0x05, 0x00, 0x06, 0x00, 0x07, 0x00})
        .text("Fixedsys", 20)
        .raw({0x08, 0x00, 0x09, 0x00, 0xC0})
        .zeros(14)
        .raw({0xCF});
    ExpectStoredAs(settings, golden.bytes, WriteTerminalSettings, ReadTerminalSettings);
}

// A title of 27 bytes and a phone number of 26 put the protocol at the odd offset 53, with no
// padding before it. 0x0107 uses both bytes of its word, so a protocol stored in a single byte
// would lose the 01.
TEST(Records, DirectoryEntryMatchesTheGoldenRecordWithItsProtocolAtByte53) {
    DirectoryEntry entry{};
    std::strcpy(entry.title, "Home, sweet home");
    std::strcpy(entry.phoneNumber, "127.0.0.1:2323");
    entry.protocol = 0x0107;
    std::strcpy(entry.logonScript, "LOGON.OSP");
    entry.reserved[0] = 0xD0;
    entry.reserved[19] = 0xD9;
    Golden golden;
    golden.text("Home, sweet home", 27)
        .text("127.0.0.1:2323", 26)
        .raw({0x07, 0x01})
        .text("LOGON.OSP", 13)
        .raw({0xD0})
        .zeros(18)
        .raw({0xD9});
    ASSERT_EQ(golden.bytes[53], 0x07);
    ExpectStoredAs(entry, golden.bytes, WriteDirectoryEntry, ReadDirectoryEntry);
}

// The last value is the one with two different bytes: 0x0403 must come out as 03 04.
TEST(Records, ZmodemOptionsMatchTheGoldenRecord) {
    const ZmodemOptions options{5, 1, 0, 2, 0x0403};
    Golden golden;
    golden.word(5).word(1).word(0).word(2).raw({0x03, 0x04});
    ExpectStoredAs(options, golden.bytes, WriteZmodemOptions, ReadZmodemOptions);
}

// The input has no NUL at all, so the reader has to end each text in the last byte of its field:
// widths of 27, 26 and 13 leave 26, 25 and 12 letters. Without that, strlen would run on into the
// next field.
TEST(Records, ATextFieldWithoutTerminatorIsCutInsideItsField) {
    std::array<uint8_t, kDirectoryEntryBytes> bytes;
    bytes.fill('A');
    DirectoryEntry entry = ReadDirectoryEntry(bytes);
    EXPECT_EQ(std::strlen(entry.title), 26u);
    EXPECT_EQ(std::strlen(entry.phoneNumber), 25u);
    EXPECT_EQ(std::strlen(entry.logonScript), 12u);
}
