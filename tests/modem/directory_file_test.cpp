// Dialing-directory files: the record layout pinned byte by byte, and files that are
// damaged, foreign or odd, which are read record by record and never made worse.

#include "modem/directory_file.h"
#include "platform/profile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Exercises the dialing-directory file functions against a real file on disk, checking the bytes
// as well as the values read back. The fixture supplies a path with nothing at it; a test then
// puts raw bytes there, or lets the code under test create the file. A TitleIndex loaded from the
// file is passed on to the adding and storing calls, so it has to be loaded before them and is
// shared by the calls that follow. One helper builds a record as 204 raw bytes and another as a
// filled structure, so the layout is checked independently of the code that writes it.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The temporary stream is destroyed at the end of the statement, which flushes and closes the file
// before the code under test opens it.
void writeAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Copies the characters without a terminator and without a length check. The record must already
// be zero there, and the text must leave at least one zero byte in its field.
void putText(std::string& r, size_t at, const char* text) { std::memcpy(&r[at], text, std::strlen(text)); }
// Low byte first, whatever the host's byte order: 1000 is 0x03E8 and is stored as E8 03.
void putWord(std::string& r, size_t at, uint16_t value) {
    r[at] = char(value & 0xFF);
    r[at + 1] = char(value >> 8);
}
// Low word first, so 0x00800000 becomes the bytes 00 00 80 00.
void putLong(std::string& r, size_t at, uint32_t value) {
    putWord(r, at, uint16_t(value));
    putWord(r, at + 2, uint16_t(value >> 16));
}

// A record written by hand at the layout's offsets.
std::string goldenRecord() {
    // The zero fill terminates the texts and fixes the value of the bytes between fields, which
    // the write-back comparison also covers.
    std::string r(204, '\0');
    putText(r, 0, "Test Board");
    putText(r, 27, "127.0.0.1:2323");
    putWord(r, 53, 7); // ZModem
    putText(r, 55, "LOGON.OSP");
    const uint16_t port[] = {1, 8, 2, 0, 2, 0, 1, 1, 0}; // COM2, 14400, RTS/CTS, none, 8, 1, CD, lock
    // Nine words fill bytes 88 to 105. Entry 1, the speed code, is at 88 + 2 = 90 and entry 3, the
    // parity, at 88 + 6 = 94; the out-of-range test patches those offsets.
    for (size_t i = 0; i < std::size(port); ++i) putWord(r, 88 + 2 * i, port[i]);
    const uint16_t terminal[] = {1, 3, 1, 1000, 25, 80}; // VT100, size 3, underline, 1000 lines, 25 x 80
    // Six words fill bytes 126 to 137, which puts the buffer lines at 132, the rows at 134 and the
    // columns at 136.
    for (size_t i = 0; i < std::size(terminal); ++i) putWord(r, 126 + 2 * i, terminal[i]);
    putLong(r, 138, 0x00C0C0C0);
    putLong(r, 142, 0x00800000);
    putWord(r, 146, 1); // outbound CR LF
    putWord(r, 148, 1); // auto wrap
    putWord(r, 150, 0); // local echo
    putWord(r, 152, 1); // ANSI colours
    putText(r, 154, "Terminal");
    putWord(r, 174, 0); // inbound CR LF
    putWord(r, 176, 1); // force high intensity
    const uint16_t zmodem[] = {1, 1, 0, 2, 3};
    // Five words from 194 end at byte 203, the last of the record.
    for (size_t i = 0; i < std::size(zmodem); ++i) putWord(r, 194 + 2 * i, zmodem[i]);
    return r;
}

class DirectoryFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_path = std::string(plat::programDirectory()) + "/TEST.DR1";
        // Leftovers of an interrupted run would change the record numbers and file sizes the tests
        // expect.
        std::remove(m_path.c_str());
    }
    // One test puts a directory at this path, so a plain file removal would not be enough. A path
    // that no longer exists is no error here.
    void TearDown() override { std::filesystem::remove_all(m_path); }
    std::string m_path;
};

// Starts from an all-zero record and sets only what is needed for an ordinary entry. The title and
// number are copied unchecked and must fit their fields. Speed code 5, 500 lines and 25 by 80 are
// also the values the reader puts in place of bad ones.
DirectoryRecord named(const char* title, const char* number) {
    DirectoryRecord record{};
    std::strcpy(record.entry.title, title);
    std::strcpy(record.entry.phoneNumber, number);
    record.port.SpeedCode = 5;
    record.port.dataBits = 2;
    record.terminal.bufferLines = 500;
    record.terminal.screenRows = 25;
    record.terminal.screenColumns = 80;
    return record;
}

} // namespace

TEST_F(DirectoryFileTest, HandMadeRecordReadsFieldByField) {
    writeAll(m_path, goldenRecord());
    DirectoryRecord r;
    ASSERT_TRUE(ReadRecord(m_path, 0, r));
    EXPECT_STREQ(r.entry.title, "Test Board");
    EXPECT_STREQ(r.entry.phoneNumber, "127.0.0.1:2323");
    EXPECT_EQ(r.entry.protocol, 7);
    EXPECT_STREQ(r.entry.logonScript, "LOGON.OSP");
    EXPECT_EQ(r.port.portIndex, 1);
    EXPECT_EQ(r.port.SpeedCode, 8);
    EXPECT_EQ(r.port.FlowControl, 2);
    EXPECT_EQ(r.port.parity, 0);
    EXPECT_EQ(r.port.dataBits, 2);
    EXPECT_EQ(r.port.stopBits, 0);
    EXPECT_EQ(r.port.carrierDetect, 1);
    EXPECT_EQ(r.port.lockBaudRate, 1);
    EXPECT_EQ(r.port.parityCheck, 0);
    EXPECT_EQ(r.terminal.terminalType, 1);
    EXPECT_EQ(r.terminal.fontSize, 3);
    EXPECT_EQ(r.terminal.caretType, 1);
    EXPECT_EQ(r.terminal.bufferLines, 1000);
    EXPECT_EQ(r.terminal.screenRows, 25);
    EXPECT_EQ(r.terminal.screenColumns, 80);
    EXPECT_EQ(r.terminal.textColorSetting, 0x00C0C0C0u);
    EXPECT_EQ(r.terminal.backColorSetting, 0x00800000u);
    EXPECT_EQ(r.terminal.outboundCrLf, 1);
    EXPECT_EQ(r.terminal.autoWrap, 1);
    EXPECT_EQ(r.terminal.localEcho, 0);
    EXPECT_EQ(r.terminal.ansiColors, 1);
    EXPECT_STREQ(r.terminal.fontName, "Terminal");
    EXPECT_EQ(r.terminal.inboundCrLf, 0);
    EXPECT_EQ(r.terminal.forceHighIntensity, 1);
    EXPECT_EQ(r.zmodem.autoDownload, 1);
    EXPECT_EQ(r.zmodem.crc32, 1);
    EXPECT_EQ(r.zmodem.resume, 0);
    EXPECT_EQ(r.zmodem.sendOption, 2);
    EXPECT_EQ(r.zmodem.receiveOverride, 3);
    // Written back, the record is the hand-made bytes again.
    const DirectoryRecordBytes bytes = WriteDirectoryRecord(r);
    // Comparing the whole record also checks bytes that no field test looks at: the number ends at
    // byte 40, so bytes 41 to 52 must be written as zeros.
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), goldenRecord());
    EXPECT_TRUE(RecordEquals(m_path, 0, r));
}

TEST_F(DirectoryFileTest, AddDeleteAndReuseAFreedRecord) {
    TitleIndex index;
    ASSERT_TRUE(LoadTitleIndex(m_path, index)); // created empty
    EXPECT_EQ(std::filesystem::file_size(m_path), 0u);
    EXPECT_EQ(AddRecord(m_path, index, named("One", "1"), true), 0);
    EXPECT_EQ(AddRecord(m_path, index, named("Two", "2"), true), 1);
    EXPECT_EQ(FindTitle(index, "Two"), 1);
    // Deleting stores an all-zero record in place. Nothing moves up, so "Two" keeps number 1 and
    // the file stays at 2 x 204 = 408 bytes.
    EXPECT_TRUE(StoreRecord(m_path, 0, index, DirectoryRecord{}, true)); // delete "One"
    EXPECT_EQ(std::filesystem::file_size(m_path), 408u);
    // The freed record 0 is taken before the file is made longer.
    EXPECT_EQ(AddRecord(m_path, index, named("Three", "3"), true), 0);
    EXPECT_EQ(std::filesystem::file_size(m_path), 408u);
    // A second index, loaded from the file, shows that the changes reached the disk and not just
    // the index in memory.
    TitleIndex reread;
    ASSERT_TRUE(LoadTitleIndex(m_path, reread));
    EXPECT_EQ(FindTitle(reread, "Three"), 0);
    EXPECT_EQ(FindTitle(reread, "Two"), 1);
    EXPECT_EQ(FindTitle(reread, "One"), -1);
    // -1 is what FindTitle returns for a missing title, so a failed search passed straight on must
    // be refused for storing and for reading.
    EXPECT_FALSE(StoreRecord(m_path, -1, reread, named("Bad", "0"), true));
    DirectoryRecord r;
    EXPECT_FALSE(ReadRecord(m_path, -1, r));
}

TEST_F(DirectoryFileTest, ATruncatedLastRecordIsKeptAndNewRecordsGoAfterIt) {
    const std::string whole = goldenRecord();
    // 204 + 100 = 304 bytes: record 0 is whole and record 1 breaks off after its first 100 bytes.
    const std::string original = whole + whole.substr(0, 100);
    writeAll(m_path, original);
    TitleIndex index;
    ASSERT_TRUE(LoadTitleIndex(m_path, index));
    EXPECT_EQ(FindTitle(index, "Test Board"), 0);
    DirectoryRecord r;
    ASSERT_TRUE(ReadRecord(m_path, 1, r)); // the short record reads as free
    EXPECT_STREQ(r.entry.title, "");
    // Record 1 reads as free but still holds someone's bytes, so the new entry goes to record 2,
    // which starts at 408.
    EXPECT_EQ(AddRecord(m_path, index, named("New", "5"), true), 2);
    const std::string after = readAll(m_path);
    EXPECT_EQ(after.substr(0, original.size()), original);
    ASSERT_TRUE(ReadRecord(m_path, 2, r));
    EXPECT_STREQ(r.entry.title, "New");
}

TEST_F(DirectoryFileTest, AForeignFileIsNeverWrittenOver) {
    std::string text;
    // The forty lines come to 2070 bytes, that is ten records' worth and 30 bytes over, so there
    // are plenty of places where a record could wrongly be put.
    for (int i = 0; i < 40; ++i) text += "This is a text file, line " + std::to_string(i) + ", nothing like records.\n";
    writeAll(m_path, text);
    TitleIndex index;
    ASSERT_TRUE(LoadTitleIndex(m_path, index));
    for (const std::string& title : index.titles) EXPECT_EQ(title, "");
    const int n = AddRecord(m_path, index, named("Mine", "7"), true);
    ASSERT_GT(n, 0);
    const std::string after = readAll(m_path);
    EXPECT_EQ(after.substr(0, text.size()), text);
    // Reading as an empty title does not make a record writable: even when record 0 is named
    // outright, the store is refused because the bytes there are not a deleted entry.
    EXPECT_FALSE(StoreRecord(m_path, 0, index, named("Over", "8"), true));
}

TEST_F(DirectoryFileTest, OutOfRangeFieldsAreReplacedWhenRead) {
    std::string r = goldenRecord();
    putWord(r, 53, 40); // protocol
    putWord(r, 90, 13); // SpeedCode
    putWord(r, 94, 9); // parity
    putWord(r, 134, 300); // rows
    putWord(r, 136, 9); // columns
    putWord(r, 132, 0xFFFF); // buffer lines
    // The title field is bytes 0 to 26 and the number starts at 27, so 27 letters leave no room
    // for a terminator.
    std::memset(&r[0], 'T', 27); // a title without its terminator is no record
    writeAll(m_path, r);
    DirectoryRecord read;
    ASSERT_TRUE(ReadRecord(m_path, 0, read));
    EXPECT_STREQ(read.entry.title, ""); // free, and all of it zero
    // The same bad numbers again, this time under a good title, so that the record is kept and the
    // fields are repaired one by one.
    r = goldenRecord();
    putWord(r, 53, 40);
    putWord(r, 90, 13);
    putWord(r, 94, 9);
    putWord(r, 134, 300);
    putWord(r, 136, 9);
    putWord(r, 132, 0xFFFF);
    writeAll(m_path, r);
    ASSERT_TRUE(ReadRecord(m_path, 0, read));
    EXPECT_STREQ(read.entry.title, "Test Board");
    EXPECT_EQ(read.entry.protocol, 7);
    // The hand-made record had 8 here, so 5 can only be the replacement for 13. In the same way
    // 65535 buffer lines become 500 and not the earlier 1000.
    EXPECT_EQ(read.port.SpeedCode, 5);
    EXPECT_EQ(read.port.parity, 0);
    EXPECT_EQ(read.terminal.screenRows, 25);
    EXPECT_EQ(read.terminal.screenColumns, 80);
    EXPECT_EQ(read.terminal.bufferLines, 500);
    EXPECT_EQ(read.port.FlowControl, 2); // the fields in range stay
}

TEST_F(DirectoryFileTest, EmptyDirectoryAndHugeFiles) {
    writeAll(m_path, "");
    TitleIndex index;
    ASSERT_TRUE(LoadTitleIndex(m_path, index));
    EXPECT_EQ(FindTitle(index, ""), -1);
    std::remove(m_path.c_str());

    // A directory under the file's name exists but cannot be read as records, so loading must fail
    // and leave the index empty.
    ASSERT_EQ(mkdir(m_path.c_str(), 0700), 0);
    EXPECT_FALSE(LoadTitleIndex(m_path, index));
    EXPECT_TRUE(index.titles.empty());
    std::filesystem::remove_all(m_path);

    // 100 MB: read up to the record limit, quickly, and written only within it.
    std::string huge = goldenRecord();
    writeAll(m_path, huge);
    // Lengthening a file this way fills it with zeros, so what follows the first record reads as
    // free records.
    ASSERT_EQ(truncate(m_path.c_str(), 100 << 20), 0);
    ASSERT_TRUE(LoadTitleIndex(m_path, index));
    EXPECT_EQ(FindTitle(index, "Test Board"), 0);
    // Record 1 is bytes 204 to 407, well inside the file, so adding there leaves the size
    // unchanged.
    EXPECT_EQ(AddRecord(m_path, index, named("Huge", "9"), true), 1);
    EXPECT_EQ(std::filesystem::file_size(m_path), uintmax_t(100 << 20));
}

TEST_F(DirectoryFileTest, SeedingNeverOverwrites) {
    EXPECT_TRUE(SeedDirectoryFile(m_path, named("Ostrapine Test Line", "127.0.0.1:2323")));
    // An existing file is left entirely alone: the second entry is neither written over the first
    // nor added after it.
    EXPECT_FALSE(SeedDirectoryFile(m_path, named("Other", "1")));
    TitleIndex index;
    ASSERT_TRUE(LoadTitleIndex(m_path, index));
    EXPECT_EQ(FindTitle(index, "Ostrapine Test Line"), 0);
    EXPECT_EQ(FindTitle(index, "Other"), -1);
}
