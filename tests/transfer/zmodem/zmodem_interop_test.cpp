// Our ZMODEM against lrzsz's sz and rz, both directions: every file of the table arrives
// byte for byte and both sides say so.

#include "zmodem_run.h"

#include "comm/engine/engine.h"

namespace {

enum class Way { OursSends, OursReceives };

struct Case {
    const char* label;
    Way way;
    const char* peer; // FILE stands for the file's name
    size_t size; // of random contents; kEveryByte for 0x00..0xFF four times
    const char* name;
    int16_t crc32; // our crc32 option
};

// The largest size_t, which no real case can use as its length.
constexpr size_t kEveryByte = size_t(-1);

// Sizes of 1023, 1024 and 1025 lie around a usual subpacket length, and 0 tests a file without
// data. Every byte value includes the control characters that ZMODEM must escape. In
// sz_o_crc16_1mb our crc32 option is on while -o makes sz use CRC-16, so the receiver has to
// follow the sender.
const Case kCases[] = {
    {"sz_empty", Way::OursReceives, "sz -q FILE", 0, "empty.bin", 0},
    {"sz_1", Way::OursReceives, "sz -q FILE", 1, "one.bin", 0},
    {"sz_127", Way::OursReceives, "sz -q FILE", 127, "a.bin", 0},
    {"sz_1023_crc32", Way::OursReceives, "sz -q FILE", 1023, "a.bin", 1},
    {"sz_1024", Way::OursReceives, "sz -q FILE", 1024, "a.bin", 0},
    {"sz_1025", Way::OursReceives, "sz -q FILE", 1025, "a.bin", 1},
    {"sz_every_byte", Way::OursReceives, "sz -q FILE", kEveryByte, "all bytes.bin", 0},
    {"sz_every_byte_crc32", Way::OursReceives, "sz -q FILE", kEveryByte, "all bytes.bin", 1},
    {"sz_o_crc16_1mb", Way::OursReceives, "sz -q -o FILE", 1 << 20, "big.bin", 1},
    {"sz_1mb_crc32", Way::OursReceives, "sz -q FILE", 1 << 20, "big.bin", 1},
    {"sz_e_every_byte", Way::OursReceives, "sz -q -e FILE", kEveryByte, "e.bin", 1},
    {"sz_8k_subpackets", Way::OursReceives, "sz -q -8 FILE", 300000, "eight.bin", 1},
    {"sz_name_with_spaces", Way::OursReceives, "sz -q FILE", 5000, "my file name.txt", 0},
    {"sz_10mb", Way::OursReceives, "sz -q FILE", 10000000, "ten.bin", 1},
    {"rz_empty", Way::OursSends, "rz -q", 0, "empty.bin", 0},
    {"rz_1", Way::OursSends, "rz -q", 1, "one.bin", 0},
    {"rz_127", Way::OursSends, "rz -q", 127, "a.bin", 0},
    {"rz_1024_crc32", Way::OursSends, "rz -q", 1024, "a.bin", 1},
    {"rz_1025", Way::OursSends, "rz -q", 1025, "a.bin", 0},
    {"rz_every_byte", Way::OursSends, "rz -q", kEveryByte, "all bytes.bin", 0},
    {"rz_e_every_byte", Way::OursSends, "rz -q -e", kEveryByte, "e.bin", 1},
    {"rz_1mb_crc32", Way::OursSends, "rz -q", 1 << 20, "big.bin", 1},
    {"rz_1mb_crc16", Way::OursSends, "rz -q", 1 << 20, "big.bin", 0},
    {"rz_name_with_spaces", Way::OursSends, "rz -q", 5000, "my file name.txt", 1},
    {"rz_10mb", Way::OursSends, "rz -q", 10000000, "ten.bin", 1},
};

// The rz commands hold no FILE: there the name reaches the peer through our sender.
std::string commandFor(const Case& c) { return WithFileName(c.peer, c.name); }

class ZmodemInterop : public ZmodemTest, public ::testing::WithParamInterface<Case> {};

TEST_P(ZmodemInterop, FileArrivesWholeAndBothSidesAgree) {
    const Case& c = GetParam();
    // The marker is tested first, since RandomBytes would otherwise be asked for the largest
    // possible size.
    const std::string contents = c.size == kEveryByte ? EveryByteValue() : RandomBytes(c.size, 7);
    const bool oursSends = c.way == Way::OursSends;
    // The two directories swap roles with the direction: rz_1 goes from m_ours/one.bin to
    // m_theirs/one.bin, sz_1 the other way.
    const std::string source = (oursSends ? m_ours : m_theirs) + "/" + c.name;
    const std::string target = (oursSends ? m_theirs : m_ours) + "/" + c.name;
    WriteWholeFile(source, contents);
    // Set after SetUp, which clears all ZMODEM options, and before the run that uses it.
    s->zmodemOptions.crc32 = c.crc32;

    // The peer has to be started first, because zsend and zreceive return only when our side's run
    // is over.
    startPeer(commandFor(c), m_theirs);
    const int16_t run = oursSends ? zsend({source}) : zreceive();

    EXPECT_EQ(run, kStepCompleted);
    EXPECT_EQ(s->transferOk, 1);
    // Also waits for the peer to end, so that a file written by rz is complete when it is read
    // below.
    EXPECT_EQ(peerStatus(), 0);
    const std::string received = ReadWholeFile(target);
    // Compared inside EXPECT_TRUE so that a failure prints the two sizes and not the contents, up
    // to 10000000 bytes of them.
    EXPECT_TRUE(received == contents) << received.size() << " bytes for " << contents.size();
}

// Each label must be unique and made of letters, digits and underscores, as it ends up in the
// test's name.
INSTANTIATE_TEST_SUITE_P(Lrzsz, ZmodemInterop, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.label); });

} // namespace
