// Our XMODEM and YMODEM under a faulty line (the line simulator between us and lrzsz): the
// right file or an honest failure, never a damaged file called a success; a damaged ACK
// never doubles data; a cancel on either side ends both sides within seconds.

#include "transfer_run.h"

#include "comm/engine/engine.h"
#include "platform/timer.h"
#include "transfer/xymodem/xmodem_states.h"

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

enum class Way { OursSends, OursReceives };

struct FaultCase {
    const char* label;
    int16_t protocol;
    Way way;
    const char* peer;
    size_t size;
    const char* line; // options of the line simulator
    bool mustSucceed; // exact faults the protocol recovers from; random ones may end honestly
};

const FaultCase kFaults[] = {
    // Direction A runs from us to the peer. Our ACK of block 5 (after one start character)
    // is A's byte 5: the sender sends block 5 again and we must not store it twice.
    {"our_ack_of_block_5_damaged", kXModemCrc, Way::OursReceives, "sx -q x.bin", 2000, "--flip-at A:5", true},
    {"our_ack_of_block_5_lost", kXModemCrc, Way::OursReceives, "sx -q x.bin", 2000, "--drop-at A:5", true},
    {"batch_ack_of_block_3_damaged", kYModemBatch, Way::OursReceives, "sb -q x.bin", 2000, "--flip-at A:5", true},
    // After "C", the header's ACK and "C" again, the ACK of 1K block 5 is A's byte 7.
    {"batch_ack_of_block_5_damaged", kYModemBatch, Way::OursReceives, "sb -q -k x.bin", 8000, "--flip-at A:7", true},
    {"xmodem_1k_ack_of_block_5_damaged", kXModem1K, Way::OursReceives, "sx -q -k x.bin", 8000, "--flip-at A:5", true},
    // A data byte of block 3 damaged on its way to us: NAK and the block again.
    {"data_of_block_3_damaged", kXModemCrc, Way::OursReceives, "sx -q x.bin", 2000, "--flip-at B:330", true},
    {"block_number_damaged", kYModemBatch, Way::OursReceives, "sb -q -k x.bin", 5000, "--flip-at B:1036", true},
    {"random_flips", kYModemBatch, Way::OursReceives, "sb -q -k x.bin", 60000, "--flip 0.0002 --seed 3", false},
    {"random_drops_and_inserts", kYModemBatch, Way::OursReceives, "sb -q -k x.bin", 30000,
     "--drop 0.0001 --insert 0.0001 --seed 5", false},
    {"g_block_damaged", kYModemG, Way::OursReceives, "sb -q -k x.bin", 20000, "--flip-at B:3000", false},
};

class LineFaults : public TransferTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(LineFaults, RightFileOrHonestFailure) {
    const FaultCase& c = GetParam();
    const std::string contents = RandomBytes(c.size, 11);
    const bool oursSends = c.way == Way::OursSends;
    const std::string source = (oursSends ? m_ours : m_theirs) + "/x.bin";
    const std::string target = (oursSends ? m_theirs : m_ours) + "/x.bin";
    WriteWholeFile(source, contents);

    startPeer(c.peer, m_theirs, std::string("--bps 115200 ") + c.line);
    const int16_t run = oursSends ? send(c.protocol, {source}) : receive(c.protocol, "x.bin");
    const int peer = peerStatus(60);

    const std::string received = ReadWholeFile(target);
    const bool whole = c.protocol <= kXModem1K ? SameAfterPadding(received, contents) : received == contents;
    if (c.mustSucceed) {
        EXPECT_EQ(s->transferOk, 1);
        EXPECT_EQ(peer, 0);
    }
    EXPECT_EQ(run, kStepCompleted);
    if (s->transferOk == 0) {
        EXPECT_NE(peer, 0) << "the peer must see the transfer fail";
        EXPECT_NE(peer, -1) << "the peer must end";
    }
    if (s->transferOk == 1 && !oursSends) {
        EXPECT_TRUE(whole) << "a damaged file reported received";
    }
    if (s->transferOk == 1 && oursSends && peer == 0) {
        EXPECT_TRUE(whole);
    }
    if (c.mustSucceed) {
        EXPECT_TRUE(whole) << received.size() << " bytes for " << contents.size();
    }
}

INSTANTIATE_TEST_SUITE_P(Simulated, LineFaults, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.label); });

struct CancelCase {
    const char* label;
    int16_t protocol;
    Way way;
    const char* peer;
    bool oursCancels; // else the peer is stopped
    size_t size = 400000; // about 35 s at 115200 bits per second
    int oursSeconds = 8; // our side has ended by then
};

const CancelCase kCancels[] = {
    {"ours_cancels_sending_xmodem", kXModem1K, Way::OursSends, "rx -q -c x.bin", true},
    {"ours_cancels_receiving_xmodem", kXModemCrc, Way::OursReceives, "sx -q x.bin", true},
    {"ours_cancels_sending_batch", kYModemBatch, Way::OursSends, "rb -q", true},
    {"ours_cancels_receiving_batch", kYModemBatch, Way::OursReceives, "sb -q -k x.bin", true},
    // A G sender reads nothing while it streams (about 10 s here): we take the stream in
    // and answer its EOT with CANs, so both sides end when the stream does.
    {"ours_cancels_receiving_g", kYModemG, Way::OursReceives, "sb -q -k x.bin", true, 120000, 18},
    {"peer_cancels_sending", kYModemBatch, Way::OursReceives, "sb -q -k x.bin", false},
    {"peer_cancels_receiving", kYModemBatch, Way::OursSends, "rb -q", false},
};

class Cancel : public TransferTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(Cancel, EndsBothSidesWithinSeconds) {
    const CancelCase& c = GetParam();
    const bool oursSends = c.way == Way::OursSends;
    const std::string source = (oursSends ? m_ours : m_theirs) + "/x.bin";
    WriteWholeFile(source, RandomBytes(c.size, 13));

    static TransferTest* current;
    static bool oursCancels;
    current = this;
    oursCancels = c.oursCancels;
    plat::setTimer(s->mainWindow, 88, 2000, [](plat::Hwnd hwnd, uint16_t, unsigned id, uint32_t) {
        plat::killTimer(hwnd, id);
        if (oursCancels)
            current->pressCancel();
        else
            current->stopPeer();
    });
    startPeer(c.peer, m_theirs, "--bps 115200");
    const auto start = Clock::now();
    const int16_t run = oursSends ? send(c.protocol, {source}) : receive(c.protocol, "x.bin");
    const auto ours = std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - start).count();
    const int peer = peerStatus(15);
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - start).count();

    EXPECT_EQ(s->transferOk, 0);
    EXPECT_EQ(s->scriptResult, 31043);
    EXPECT_EQ(run, kStepCompleted);
    EXPECT_NE(peer, 0) << "the peer must see the transfer fail";
    EXPECT_NE(peer, -1) << "the peer must end";
    EXPECT_LT(ours, c.oursSeconds) << "our side must end within seconds";
    EXPECT_LT(seconds, 20);
}

INSTANTIATE_TEST_SUITE_P(BothSides, Cancel, ::testing::ValuesIn(kCancels),
                         [](const ::testing::TestParamInfo<CancelCase>& info) {
                             return std::string(info.param.label);
                         });

} // namespace
