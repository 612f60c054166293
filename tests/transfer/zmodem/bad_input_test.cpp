// A far side that breaks the protocol: each case ends in bounded time as a failure on our
// side (the cancel sent, "File Transfer Unsuccessful", the script's failure result), with
// nothing of the far side's making kept as a received file.

#include "zmodem_run.h"

#include "comm/engine/engine.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

namespace {

struct BadCase {
    const char* how; // the misbehaver's script
    bool oursSends;
};

const BadCase kBad[] = {
    {"bad-crc", false},      {"no-nul", false},         {"huge-subpacket", false}, {"data-elsewhere", false},
    {"rqinit-flood", false}, {"stops-mid-file", false}, {"early-eof", false},      {"zrpos-beyond", true},
};

class ZmodemBadPeer : public ZmodemTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(ZmodemBadPeer, EndsAsAFailureKeepingNothing) {
    const BadCase& c = GetParam();
    s->preferences.deletePartialFiles = 1;
    WriteWholeFile(m_ours + "/x.bin.src", RandomBytes(50000, 2));
    startPeer(std::string(OSTRA_BINARY_DIR) + "/zmodem-misbehaver " + c.how, m_theirs, "--bps 115200");
    const auto start = std::chrono::steady_clock::now();
    const int16_t run = c.oursSends ? zsend({m_ours + "/x.bin.src"}) : zreceive();
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count();

    EXPECT_EQ(run, kStepCompleted);
    EXPECT_EQ(s->transferOk, 0);
    EXPECT_EQ(s->scriptResult, 31043);
    const auto& shown = statusStrings();
    EXPECT_NE(std::find(shown.begin(), shown.end(), 20088u), shown.end()) << "File Transfer Unsuccessful";
    EXPECT_FALSE(std::filesystem::exists(m_ours + "/x.bin")) << "a partial file was kept";
    EXPECT_LT(seconds, 60);
}

INSTANTIATE_TEST_SUITE_P(Misbehaving, ZmodemBadPeer, ::testing::ValuesIn(kBad),
                         [](const ::testing::TestParamInfo<BadCase>& info) {
                             std::string name = info.param.how;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

} // namespace
