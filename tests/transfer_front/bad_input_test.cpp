// Transfers that cannot succeed, through the running program: each ends in bounded time
// with the program's message and an unsuccessful script result, the far side told.

#include "program_transfer.h"

#include <filesystem>

namespace {

constexpr int kUnsuccessful = 3; // the script's EXIT when SUCCESS is 0
constexpr int kScriptFailed = 70;

// Nobody can create files in /proc, not even the superuser the tests may run as.
TEST_F(ProgramTransfer, ABatchReceiveIntoAReadOnlyPathFailsAndCancelsTheSender) {
    configure(true, "/proc/");
    WriteWholeFile(m_theirs + "/wanted.bin", RandomBytes(5000, 3));
    const ProgramRun r = run(TransferScript("RECEIVE \"YModem Batch\""), "sb -q -k wanted.bin", "", 60);
    EXPECT_EQ(r.status, kUnsuccessful) << r.errors;
    EXPECT_NE(r.errors.find("File Open Error"), std::string::npos) << r.errors;
    EXPECT_NE(peerStatus(), 0); // sb saw our CANs
    EXPECT_LT(r.seconds, 30);
}

TEST_F(ProgramTransfer, ASingleFileReceiveIntoAReadOnlyPathIsRefusedBeforeTheTransfer) {
    configure(true, "/proc/");
    const ProgramRun r = run(TransferScript("RECEIVE \"XModem CRC\", \"x.bin\""), "sleep 20", "", 60);
    EXPECT_EQ(r.status, kScriptFailed);
    EXPECT_NE(r.errors.find("line 2: File Open Error"), std::string::npos) << r.errors; // after the PAUSE
}

// The second file of a batch is deleted while the first is on the line: the first arrives
// whole, the sender says it cannot open the second and cancels.
TEST_F(ProgramTransfer, AFileThatVanishesDuringABatchEndsItWithTheSendersMessage) {
    const std::string first = RandomBytes(300000, 4);
    WriteWholeFile(m_ours + "/first.bin", first);
    WriteWholeFile(m_ours + "/second.bin", RandomBytes(2000, 5));
    const ProgramRun r = run(TransferScript("SEND \"YModem Batch\", \"first.bin\", \"second.bin\""),
                             "rm '" + m_ours + "/second.bin'; rb -q", "", 60);
    EXPECT_EQ(r.status, kUnsuccessful) << r.errors;
    EXPECT_NE(r.errors.find("Unable To Open File"), std::string::npos) << r.errors;
    EXPECT_EQ(ReadWholeFile(m_theirs + "/first.bin"), first);
    EXPECT_FALSE(std::filesystem::exists(m_theirs + "/second.bin"));
    EXPECT_NE(peerStatus(), 0);
}

TEST_F(ProgramTransfer, AFileToSendThatIsMissingIsRefusedBeforeTheTransfer) {
    const ProgramRun r = run(TransferScript("SEND \"XModem\", \"missing.bin\""), "sleep 20", "", 60);
    EXPECT_EQ(r.status, kScriptFailed);
    EXPECT_NE(r.errors.find("line 1: File Open Error"), std::string::npos) << r.errors;
}

TEST_F(ProgramTransfer, AProtocolNameThatIsNoneOfOursIsAProtocolSelectionError) {
    WriteWholeFile(m_ours + "/a.bin", "a");
    const ProgramRun r = run(TransferScript("SEND \"XModem-9\", \"a.bin\""), "sleep 20", "", 60);
    EXPECT_EQ(r.status, kScriptFailed);
    EXPECT_NE(r.errors.find("line 1: Protocol Selection Error"), std::string::npos) << r.errors;
}

// A single-file receive that fails leaves no partial file behind while the preference
// says so, and keeps it otherwise.
struct PartialCase {
    bool deletePartialFiles;
    bool kept;
};

class PartialFile : public ProgramTransfer, public testing::WithParamInterface<PartialCase> {};

// The far side sends one good XModem block, then cancels.
std::string OneBlockThenCancel(const std::string& dir) {
    std::string block = "\x01\x01\xFE" + RandomBytes(128, 6);
    uint8_t sum = 0;
    for (size_t i = 3; i < block.size(); ++i) sum = uint8_t(sum + uint8_t(block[i]));
    block += char(sum);
    WriteWholeFile(dir + "/block", block);
    WriteWholeFile(dir + "/cancel", std::string(8, '\x18'));
    return "sh -c 'head -c 1 >/dev/null; cat block; head -c 1 >/dev/null; cat cancel; sleep 2'";
}

TEST_P(PartialFile, AFailedReceiveKeepsOrDeletesItsFileAsThePreferenceSays) {
    configure(GetParam().deletePartialFiles);
    const ProgramRun r = run(TransferScript("RECEIVE \"XModem\", \"part.bin\""), OneBlockThenCancel(m_theirs), "", 60);
    EXPECT_EQ(r.status, kUnsuccessful) << r.errors;
    EXPECT_EQ(std::filesystem::exists(m_ours + "/part.bin"), GetParam().kept);
    if (GetParam().kept) {
        EXPECT_EQ(ReadWholeFile(m_ours + "/part.bin").size(), 128u);
    }
    EXPECT_LT(r.seconds, 30);
}

INSTANTIATE_TEST_SUITE_P(Preference, PartialFile, testing::Values(PartialCase{true, false}, PartialCase{false, true}),
                         [](const testing::TestParamInfo<PartialCase>& info) {
                             return std::string(info.param.deletePartialFiles ? "Deleted" : "Kept");
                         });

} // namespace
