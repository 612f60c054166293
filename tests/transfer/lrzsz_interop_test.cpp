// Our XMODEM and YMODEM against lrzsz on the other end of the port's pseudo-terminal, both
// directions: the file arrives byte for byte (XModem: followed only by its padding) and
// both sides say so.

#include "transfer_run.h"

#include "comm/engine/engine.h"
#include "platform/msgbox.h"
#include "platform/testing.h"
#include "transfer/xymodem/xmodem_states.h"

#include <filesystem>

namespace {

enum class Way { OursSends, OursReceives };

struct Case {
    const char* label;
    int16_t protocol;
    Way way;
    const char* peer; // the lrzsz command; FILE stands for the file's name
    size_t size; // of random contents; kEveryByte for 0x00..0xFF four times
    const char* name;
};

constexpr size_t kEveryByte = size_t(-1);

const Case kCases[] = {
    // XModem checksum, CRC and 1K.
    {"sx_to_xmodem_0", kXModem, Way::OursReceives, "sx -q FILE", 0, "x.bin"},
    {"sx_to_xmodem_1", kXModem, Way::OursReceives, "sx -q FILE", 1, "x.bin"},
    {"sx_to_xmodem_129", kXModem, Way::OursReceives, "sx -q FILE", 129, "x.bin"},
    {"sx_to_crc_127", kXModemCrc, Way::OursReceives, "sx -q FILE", 127, "x.bin"},
    {"sx_to_crc_every_byte", kXModemCrc, Way::OursReceives, "sx -q FILE", kEveryByte, "x.bin"},
    {"sx_k_to_1k_1025", kXModem1K, Way::OursReceives, "sx -q -k FILE", 1025, "x.bin"},
    {"sx_k_to_xmodem_1025", kXModem, Way::OursReceives, "sx -q -k FILE", 1025, "x.bin"},
    {"sx_k_to_1k_1mb", kXModem1K, Way::OursReceives, "sx -q -k FILE", 1 << 20, "x.bin"},
    {"xmodem_to_rx_128", kXModem, Way::OursSends, "rx -q FILE", 128, "x.bin"},
    {"xmodem_to_rx_1023", kXModem, Way::OursSends, "rx -q FILE", 1023, "x.bin"},
    {"crc_to_rx_c_1024", kXModemCrc, Way::OursSends, "rx -q -c FILE", 1024, "x.bin"},
    {"crc_to_rx_c_every_byte", kXModemCrc, Way::OursSends, "rx -q -c FILE", kEveryByte, "x.bin"},
    {"1k_to_rx_c_1025", kXModem1K, Way::OursSends, "rx -q -c FILE", 1025, "x.bin"},
    {"1k_to_rx_c_1mb", kXModem1K, Way::OursSends, "rx -q -c FILE", 1 << 20, "x.bin"},
    // YModem (one file with its header), YModem Batch.
    {"sb_to_ymodem_0", kYModem, Way::OursReceives, "sb -q FILE", 0, "Empty File"},
    {"sb_to_ymodem_1", kYModem, Way::OursReceives, "sb -q FILE", 1, "one"},
    {"sb_k_to_ymodem_1023", kYModem, Way::OursReceives, "sb -q -k FILE", 1023, "a.bin"},
    {"sb_to_batch_128", kYModemBatch, Way::OursReceives, "sb -q FILE", 128, "b.bin"},
    {"sb_k_to_batch_1024", kYModemBatch, Way::OursReceives, "sb -q -k FILE", 1024, "Mixed Case.BIN"},
    {"sb_k_to_batch_1025", kYModemBatch, Way::OursReceives, "sb -q -k FILE", 1025, "c.bin"},
    {"sb_to_batch_every_byte", kYModemBatch, Way::OursReceives, "sb -q FILE", kEveryByte, "all bytes"},
    {"sb_k_to_batch_10mb", kYModemBatch, Way::OursReceives, "sb -q -k FILE", 10000000, "big.bin"},
    {"ymodem_to_rb_0", kYModem, Way::OursSends, "rb -q", 0, "Empty File"},
    {"ymodem_to_rb_127", kYModem, Way::OursSends, "rb -q", 127, "With Space.txt"},
    {"batch_to_rb_129", kYModemBatch, Way::OursSends, "rb -q", 129, "d.bin"},
    {"batch_to_rb_1023", kYModemBatch, Way::OursSends, "rb -q", 1023, "e.bin"},
    {"batch_to_rb_every_byte", kYModemBatch, Way::OursSends, "rb -q -u", kEveryByte,
     "UPPER.BIN"}, // -u: rb lower-cases otherwise
    {"batch_to_rb_1mb", kYModemBatch, Way::OursSends, "rb -q", 1 << 20, "f.bin"},
    {"batch_to_rb_10mb", kYModemBatch, Way::OursSends, "rb -q", 10000000, "big.bin"},
    // YModem G: sb answers a "G" start by streaming.
    {"sb_to_g_1", kYModemG, Way::OursReceives, "sb -q FILE", 1, "g.bin"},
    {"sb_k_to_g_1025", kYModemG, Way::OursReceives, "sb -q -k FILE", 1025, "G File.bin"},
    {"sb_k_to_g_1mb", kYModemG, Way::OursReceives, "sb -q -k FILE", 1 << 20, "g.bin"},
};

std::string commandFor(const Case& c) { return WithFileName(c.peer, c.name); }

class LrzszInterop : public TransferTest, public ::testing::WithParamInterface<Case> {};

TEST_P(LrzszInterop, FileArrivesWholeAndBothSidesAgree) {
    const Case& c = GetParam();
    const std::string contents = c.size == kEveryByte ? EveryByteValue() : RandomBytes(c.size, 7);
    const bool oursSends = c.way == Way::OursSends;
    const std::string source = (oursSends ? m_ours : m_theirs) + "/" + c.name;
    const std::string target = (oursSends ? m_theirs : m_ours) + "/" + c.name;
    WriteWholeFile(source, contents);

    startPeer(commandFor(c), m_theirs);
    const int16_t run = oursSends ? send(c.protocol, {source}) : receive(c.protocol, c.name);

    EXPECT_EQ(run, kStepCompleted);
    EXPECT_EQ(s->transferOk, 1);
    EXPECT_EQ(s->abortRequested, 0);
    EXPECT_EQ(peerStatus(), 0);
    const std::string received = ReadWholeFile(target);
    if (c.protocol <= kXModem1K)
        EXPECT_TRUE(SameAfterPadding(received, contents)) << received.size() << " bytes for " << contents.size();
    else
        EXPECT_TRUE(received == contents) << received.size() << " bytes for " << contents.size();
}

// A file of the name the sender announces already exists: it is kept as it was, and the
// transfer ends unsuccessful on both sides.
TEST_F(TransferTest, ExistingFileIsNotOverwritten) {
    WriteWholeFile(m_theirs + "/kept.bin", RandomBytes(3000, 1));
    WriteWholeFile(m_ours + "/kept.bin", "mine");
    startPeer("sb -q -k kept.bin", m_theirs);
    plat::harness::answerNextMessageBox(plat::id::ok); // "File Open Error"
    EXPECT_EQ(receive(kYModemBatch), kStepCompleted);
    EXPECT_EQ(s->transferOk, 0);
    EXPECT_NE(peerStatus(), 0);
    EXPECT_EQ(ReadWholeFile(m_ours + "/kept.bin"), "mine");
}

INSTANTIATE_TEST_SUITE_P(Matrix, LrzszInterop, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.label); });

} // namespace
