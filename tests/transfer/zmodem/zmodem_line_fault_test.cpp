// Our ZMODEM against sz and rz over the line simulator at 115200 bits per second with
// damaged, lost and inserted bytes: the right file or an honest failure, and recovery by
// going on from the receiver's position, not by sending the file again.

#include "zmodem_run.h"

#include "comm/engine/engine.h"

#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace {

enum class Way { OursSends, OursReceives };

struct FaultCase {
    const char* label;
    Way way;
    size_t size;
    const char* line; // options of the line simulator
    bool mustSucceed; // exact faults are always recovered; random ones may end honestly
    int16_t crc32;
};

// Direction A runs from us to the peer, B back.
const FaultCase kFaults[] = {
    {"data_to_us_damaged", Way::OursReceives, 60000, "--flip-at B:30000", true, 1},
    {"data_to_us_lost", Way::OursReceives, 60000, "--drop-at B:30000", true, 0},
    {"data_to_us_damaged_twice", Way::OursReceives, 60000, "--flip-at B:20000,B:40000", true, 0},
    {"data_from_us_damaged", Way::OursSends, 60000, "--flip-at A:30000", true, 1},
    {"data_from_us_lost", Way::OursSends, 60000, "--drop-at A:30000", true, 0},
    {"first_zrinit_damaged", Way::OursSends, 20000, "--flip-at B:8", true, 1},
    {"our_zrinit_damaged", Way::OursReceives, 20000, "--flip-at A:8", true, 1},
    {"random_flips_to_us", Way::OursReceives, 100000, "--flip 0.00005 --seed 3", false, 1},
    {"random_flips_from_us", Way::OursSends, 100000, "--flip 0.00005 --seed 4", false, 1},
    {"random_drops_to_us", Way::OursReceives, 100000, "--drop 0.00005 --seed 5", false, 0},
    {"random_drops_from_us", Way::OursSends, 100000, "--drop 0.00005 --seed 6", false, 1},
    {"random_inserts_both", Way::OursReceives, 100000, "--insert 0.00005 --seed 7", false, 1},
    {"random_inserts_from_us", Way::OursSends, 100000, "--insert 0.00005 --seed 8", false, 0},
};

// The bytes the simulator carried each way, once it has ended.
bool lineCounts(const std::string& path, unsigned long long& a, unsigned long long& b) {
    for (int i = 0; i < 500 && !std::filesystem::exists(path); ++i) usleep(20000);
    FILE* f = std::fopen(path.c_str(), "r");
    if (!f) return false;
    unsigned long long ignored = 0;
    const int got = std::fscanf(f, "A in=%llu out=%llu faults=%llu\nB in=%llu", &a, &ignored, &ignored, &b);
    std::fclose(f);
    return got == 4;
}

class ZmodemLineFaults : public ZmodemTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(ZmodemLineFaults, RightFileOrHonestFailure) {
    const FaultCase& c = GetParam();
    const std::string contents = RandomBytes(c.size, 11);
    const bool oursSends = c.way == Way::OursSends;
    const std::string source = (oursSends ? m_ours : m_theirs) + "/x.bin";
    const std::string target = (oursSends ? m_theirs : m_ours) + "/x.bin";
    WriteWholeFile(source, contents);
    s->zmodemOptions.crc32 = c.crc32;
    const std::string stats = m_root + "/line.stats";

    startPeer(oursSends ? "rz -q" : "sz -q x.bin", m_theirs, "--bps 115200 --stats " + stats + " " + c.line);
    const int16_t run = oursSends ? zsend({source}) : zreceive();
    const int peer = peerStatus(60);

    EXPECT_EQ(run, kStepCompleted);
    const bool whole = ReadWholeFile(target) == contents;
    if (s->transferOk == 1) {
        EXPECT_TRUE(whole) << "a damaged file reported received";
    }
    if (peer == 0 && oursSends) {
        EXPECT_TRUE(whole) << "rz kept a damaged file";
    }
    if (!c.mustSucceed) return;
    EXPECT_EQ(s->transferOk, 1);
    EXPECT_EQ(peer, 0);
    EXPECT_TRUE(whole);
    if (!oursSends) return; // how much sz sends again is its own affair
    unsigned long long a = 0, b = 0;
    ASSERT_TRUE(lineCounts(stats, a, b));
    // Going on from the damaged subpacket sends a window again, not the file.
    EXPECT_LT(a, c.size + c.size / 5) << "the file was sent again from the start: " << a;
}

INSTANTIATE_TEST_SUITE_P(Simulated, ZmodemLineFaults, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.label); });

} // namespace
