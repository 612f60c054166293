// Our XMODEM and YMODEM against a peer that does one wrong thing (tests/peers/xmodem-bad-peer):
// a block of garbage, a header without a NUL, a length of 40 digits, a name of 2 KB, a flood
// of NAKs or CANs. Each run ends as a failure in bounded time, with no file of the bad
// header left behind, and a peer that waits for our answer sees our CANs.

#include "transfer_run.h"

#include "comm/engine/engine.h"
#include "platform/unattended.h"
#include "transfer/xymodem/xmodem_states.h"

#include <chrono>
#include <filesystem>

namespace {

using Clock = std::chrono::steady_clock;

enum class Way { OursSends, OursReceives };

constexpr int kPeerSawCancel = 3; // the peer's status once two CANs came
constexpr int kPeerAnyEnd = -2;

struct BadPeerCase {
    const char* label;
    int16_t protocol;
    Way way;
    const char* mode;
    int peerStatus; // kPeerSawCancel, or kPeerAnyEnd
    int seconds; // our run has ended by then
};

const BadPeerCase kBadPeers[] = {
    {"header_without_nul", kYModemBatch, Way::OursReceives, "header-no-nul", kPeerSawCancel, 20},
    {"header_without_nul_g", kYModemG, Way::OursReceives, "header-no-nul", kPeerSawCancel, 25},
    {"header_length_of_40_digits", kYModemBatch, Way::OursReceives, "header-long-length", kPeerSawCancel, 20},
    {"name_of_2_kb", kYModemBatch, Way::OursReceives, "header-2k-name", kPeerSawCancel, 20},
    // Every block fails its check: the retries run out (16 of about 6 s each).
    {"garbage_blocks", kXModemCrc, Way::OursReceives, "garbage", kPeerSawCancel, 150},
    {"cans_while_receiving", kYModemBatch, Way::OursReceives, "can-flood", kPeerAnyEnd, 20},
    {"cans_while_sending", kYModemBatch, Way::OursSends, "can-flood", kPeerAnyEnd, 20},
    {"naks_while_sending", kXModemCrc, Way::OursSends, "nak-flood", kPeerSawCancel, 150},
};

// The file errors a bad header brings are message boxes: they answer themselves.
class BadPeer : public TransferTest, public ::testing::WithParamInterface<BadPeerCase> {
protected:
    void SetUp() override {
        TransferTest::SetUp();
        plat::setUnattendedRun(true);
    }
    void TearDown() override {
        plat::setUnattendedRun(false);
        TransferTest::TearDown();
    }
};

TEST_P(BadPeer, EndsAsAFailureInBoundedTime) {
    const BadPeerCase& c = GetParam();
    const bool oursSends = c.way == Way::OursSends;
    const std::string source = m_ours + "/x.bin";
    if (oursSends) WriteWholeFile(source, RandomBytes(20000, 3));

    startPeer(std::string(OSTRA_BINARY_DIR) + "/xmodem-bad-peer " + c.mode, m_theirs, "--bps 115200");
    const auto start = Clock::now();
    const int16_t run = oursSends ? send(c.protocol, {source}) : receive(c.protocol, "x.bin");
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - start).count();
    const int peer = peerStatus(40);

    EXPECT_EQ(run, kStepCompleted);
    EXPECT_EQ(s->transferOk, 0);
    EXPECT_EQ(s->scriptResult, 31043);
    EXPECT_EQ(s->transferFile, -1) << "the file is closed";
    EXPECT_LT(seconds, c.seconds);
    if (c.peerStatus == kPeerSawCancel) {
        EXPECT_EQ(peer, kPeerSawCancel) << "the peer must see our CANs";
    } else {
        EXPECT_GE(peer, 0) << "the peer must end";
    }
    if (!oursSends && c.protocol >= kYModem) {
        EXPECT_TRUE(std::filesystem::is_empty(m_ours)) << "a refused header leaves no file";
    }
}

INSTANTIATE_TEST_SUITE_P(Peer, BadPeer, ::testing::ValuesIn(kBadPeers),
                         [](const ::testing::TestParamInfo<BadPeerCase>& info) {
                             return std::string(info.param.label);
                         });

} // namespace
