// Our Kermit under a faulty line (the line simulator between us and the peer): the right
// file or an honest failure, never a damaged file called a success; a damaged or lost
// acknowledgement never doubles data. Direction A runs from us to the peer.

#include "kermit_run.h"

#include "comm/engine/engine.h"
#include "transfer/kermit/kermit.h"

namespace {

enum class Way { OursSends, OursReceives };

struct FaultCase {
    const char* label;
    Way way;
    const char* peer;
    const char* line; // options of the line simulator
    bool mustSucceed; // exact faults the protocol recovers from; random ones may end honestly
};

const FaultCase kFaults[] = {
    // Stop and wait (G-Kermit without streaming).
    {"data_byte_damaged", Way::OursReceives, "gkermit -q -P -i -b 2 -S -s x.bin", "--flip-at B:3000", true},
    {"data_byte_lost", Way::OursReceives, "gkermit -q -P -i -b 2 -S -s x.bin", "--drop-at B:3000", true},
    {"our_ack_damaged", Way::OursReceives, "gkermit -q -P -i -b 2 -S -s x.bin", "--flip-at A:75", true},
    {"our_ack_lost", Way::OursReceives, "gkermit -q -P -i -b 2 -S -s x.bin", "--drop-at A:75", true},
    {"our_data_damaged", Way::OursSends, "gkermit -q -P -i -b 2 -S -w -r", "--flip-at A:3000", true},
    {"their_ack_damaged", Way::OursSends, "gkermit -q -P -i -b 2 -S -w -r", "--flip-at B:75", true},
    {"their_ack_lost", Way::OursSends, "gkermit -q -P -i -b 2 -S -w -r", "--drop-at B:75", true},
    {"random_flips_receiving", Way::OursReceives, "gkermit -q -P -i -b 2 -S -s x.bin", "--flip 0.0002 --seed 3", false},
    {"random_drops_sending", Way::OursSends, "gkermit -q -P -i -b 2 -S -w -r", "--drop 0.0001 --seed 5", false},
    {"random_inserts_receiving", Way::OursReceives, "gkermit -q -P -i -b 2 -S -s x.bin", "--insert 0.0002 --seed 9",
     false},
    // Streaming: a damaged packet cannot be sent again, so the transfer ends.
    {"streaming_damaged", Way::OursReceives, "gkermit -q -P -i -b 2 -s x.bin", "--flip-at B:9000", false},
    {"streaming_sending_damaged", Way::OursSends, "gkermit -q -P -i -b 2 -w -r", "--flip-at A:9000", false},
};

class KermitLineFaults : public KermitTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(KermitLineFaults, RightFileOrHonestFailure) {
    const FaultCase& c = GetParam();
    const std::string contents = RandomBytes(30000, 11);
    const bool oursSends = c.way == Way::OursSends;
    const std::string source = (oursSends ? m_ours : m_theirs) + "/x.bin";
    const std::string target = (oursSends ? m_theirs : m_ours) + "/x.bin";
    WriteWholeFile(source, contents);
    s->preferences.deletePartialFiles = 1;
    s->kermitOptions.kermitTimeout = 2; // the peer waits 2 seconds for us, and (-b 2) we for it
    DeriveKermitSets(s->kermitOptions);

    startPeer(peerCommand(c.peer, "x.bin"), m_theirs, std::string("--bps 115200 ") + c.line);
    const int16_t run = oursSends ? sendKermit({source}) : receiveKermit();
    const int peer = peerStatus(60);

    const bool whole = ReadWholeFile(target) == contents;
    EXPECT_EQ(run, kStepCompleted);
    EXPECT_EQ(s->transferFile, -1);
    if (c.mustSucceed) {
        EXPECT_EQ(s->transferOk, 1);
        EXPECT_EQ(peer, 0);
        EXPECT_TRUE(whole) << ReadWholeFile(target).size() << " bytes for " << contents.size();
    }
    if (s->transferOk == 1 && (!oursSends || peer == 0)) {
        EXPECT_TRUE(whole) << "a damaged file reported received";
    }
    if (s->transferOk == 0 && !oursSends) {
        EXPECT_TRUE(ReadWholeFile(target).empty()) << "the partial file is not kept";
    }
}

INSTANTIATE_TEST_SUITE_P(Simulated, KermitLineFaults, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.label); });

} // namespace
