// A file of the announced name already exists: what is kept follows our receive override,
// else the sender's request (sz -y, -+, -p, or nothing asked); as sender our send option
// asks rz. Resume keeps what is there and sends only the rest.

#include "zmodem_run.h"

#include "comm/engine/engine.h"

namespace {

enum class Way { OursSends, OursReceives };
// What the receiver's file holds afterwards.
enum class Kept { Old, New, OldThenNew, Resumed };

struct Case {
    const char* label;
    Way way;
    const char* peer; // x.bin is the file
    int16_t sendOption; // ours: 0 append, 1 replace, 2 protect
    int16_t receiveOverride; // ours: 0 follow the sender, 1 append, 2 replace, 3 skip
    int16_t resume; // our resume option
    Kept kept;
};

const Case kCases[] = {
    {"sz_asks_nothing_skipped", Way::OursReceives, "sz -q x.bin", 1, 0, 0, Kept::Old},
    {"sz_y_replaced", Way::OursReceives, "sz -q -y x.bin", 1, 0, 0, Kept::New},
    {"sz_append_appended", Way::OursReceives, "sz -q -+ x.bin", 1, 0, 0, Kept::OldThenNew},
    {"sz_p_protected", Way::OursReceives, "sz -q -p x.bin", 1, 0, 0, Kept::Old},
    {"override_append", Way::OursReceives, "sz -q -y x.bin", 1, 1, 0, Kept::OldThenNew},
    {"override_replace", Way::OursReceives, "sz -q -p x.bin", 1, 2, 0, Kept::New},
    {"override_skip", Way::OursReceives, "sz -q -y x.bin", 1, 3, 0, Kept::Old},
    {"sz_r_resumed", Way::OursReceives, "sz -q -r x.bin", 1, 0, 0, Kept::Resumed},
    {"our_resume", Way::OursReceives, "sz -q x.bin", 1, 0, 1, Kept::Resumed},
    {"send_replace_to_rz", Way::OursSends, "rz -q", 1, 0, 0, Kept::New},
    {"send_append_to_rz", Way::OursSends, "rz -q", 0, 0, 0, Kept::OldThenNew},
    {"send_protect_to_rz", Way::OursSends, "rz -q", 2, 0, 0, Kept::Old},
    {"send_protect_to_rz_y", Way::OursSends, "rz -q -y", 2, 0, 0, Kept::New},
    {"send_to_rz_r_resumed", Way::OursSends, "rz -q -r", 1, 0, 0, Kept::Resumed},
    {"our_resume_to_rz", Way::OursSends, "rz -q", 1, 0, 1, Kept::Resumed},
};

class ExistingFile : public ZmodemTest, public ::testing::WithParamInterface<Case> {};

TEST_P(ExistingFile, KeepsWhatTheSettingsSay) {
    const Case& c = GetParam();
    const std::string contents = RandomBytes(50000, 5);
    const bool oursSends = c.way == Way::OursSends;
    // A partial file for resuming: rz checks its CRC against the sender's file, so it is
    // the start of the file; ours does not, so it is marked and a restart from 0 would show.
    const bool resumed = c.kept == Kept::Resumed;
    const std::string old = !resumed ? RandomBytes(3000, 6)
        : oursSends                  ? contents.substr(0, 20000)
                                     : std::string(20000, 'P');
    WriteWholeFile((oursSends ? m_ours : m_theirs) + "/x.bin", contents);
    const std::string target = (oursSends ? m_theirs : m_ours) + "/x.bin";
    WriteWholeFile(target, old);
    s->zmodemOptions.sendOption = c.sendOption;
    s->zmodemOptions.receiveOverride = c.receiveOverride;
    s->zmodemOptions.resume = c.resume;

    startPeer(c.peer, m_theirs);
    const int16_t run = oursSends ? zsend({m_ours + "/x.bin"}) : zreceive();

    EXPECT_EQ(run, kStepCompleted);
    EXPECT_EQ(s->transferOk, 1);
    peerStatus();
    const std::string now = ReadWholeFile(target);
    switch (c.kept) {
    case Kept::Old: EXPECT_TRUE(now == old); break;
    case Kept::New: EXPECT_TRUE(now == contents); break;
    case Kept::OldThenNew: EXPECT_TRUE(now == old + contents); break;
    case Kept::Resumed: EXPECT_TRUE(now == old + contents.substr(old.size())); break;
    }
    EXPECT_EQ(now.size(),
              c.kept == Kept::Old              ? old.size()
                  : c.kept == Kept::OldThenNew ? old.size() + contents.size()
                                               : contents.size());
}

INSTANTIATE_TEST_SUITE_P(Table, ExistingFile, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.label); });

// A file that is already whole is not sent again on resume: the receiver skips it.
TEST_F(ZmodemTest, ResumeOfACompleteFileSkipsIt) {
    const std::string contents = RandomBytes(30000, 8);
    WriteWholeFile(m_theirs + "/x.bin", contents);
    WriteWholeFile(m_ours + "/x.bin", contents);
    s->zmodemOptions.resume = 1;
    startPeer("sz -q x.bin", m_theirs);
    EXPECT_EQ(zreceive(), kStepCompleted);
    EXPECT_EQ(s->transferOk, 1);
    EXPECT_EQ(s->bytesShown, 30000);
    EXPECT_EQ(s->blockCount, 0);
    EXPECT_TRUE(ReadWholeFile(m_ours + "/x.bin") == contents);
}

} // namespace
