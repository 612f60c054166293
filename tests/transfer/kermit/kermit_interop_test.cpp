// Our Kermit against G-Kermit and C-Kermit on the far side of the line, both directions:
// the file arrives byte for byte under the name it had, with the options either side sets.

#include "kermit_run.h"

#include "comm/engine/engine.h"
#include "transfer/kermit/kermit.h"

#include <functional>

namespace {

enum class Way { OursSends, OursReceives };

struct Case {
    const char* label;
    Way way;
    const char* peer; // the peer's command; FILE stands for the file's name
    size_t size; // of random contents; kEveryByte for 0x00..0xFF four times
    const char* name;
    std::function<void(KermitOptions&)> ours = nullptr; // our options, changed from the defaults
};

constexpr size_t kEveryByte = size_t(-1);

// C-Kermit on the line it is given (its standard input and output), names literal, binary.
#define CK_SEND(opts)                                                                                                  \
    "kermit -Y -B -q -C \"set carrier-watch off, set flow none, set file type binary, set delay 0, " opts              \
    "send FILE, exit\""
#define CK_RECV(opts)                                                                                                  \
    "kermit -Y -B -q -C \"set carrier-watch off, set flow none, set file type binary, set file names literal, " opts   \
    "receive, exit\""

const Case kCases[] = {
    // G-Kermit sending to us.
    {"gk_to_ours_0", Way::OursReceives, "gkermit -q -P -i -s FILE", 0, "empty.bin"},
    {"gk_to_ours_1", Way::OursReceives, "gkermit -q -P -i -s FILE", 1, "one.bin"},
    {"gk_to_ours_127", Way::OursReceives, "gkermit -q -P -i -s FILE", 127, "a.bin"},
    {"gk_to_ours_1025", Way::OursReceives, "gkermit -q -P -i -s FILE", 1025, "b.bin"},
    {"gk_to_ours_every_byte", Way::OursReceives, "gkermit -q -P -i -s FILE", kEveryByte, "all.bin"},
    {"gk_to_ours_1mb", Way::OursReceives, "gkermit -q -P -i -s FILE", 1 << 20, "big.bin"},
    // Us sending to G-Kermit.
    {"ours_to_gk_0", Way::OursSends, "gkermit -q -P -i -r", 0, "empty.bin"},
    {"ours_to_gk_1", Way::OursSends, "gkermit -q -P -i -r", 1, "one.bin"},
    {"ours_to_gk_128", Way::OursSends, "gkermit -q -P -i -r", 128, "a.bin"},
    {"ours_to_gk_1024", Way::OursSends, "gkermit -q -P -i -r", 1024, "Mixed Case.BIN"},
    {"ours_to_gk_every_byte", Way::OursSends, "gkermit -q -P -i -r", kEveryByte, "all.bin"},
    {"ours_to_gk_1mb", Way::OursSends, "gkermit -q -P -i -r", 1 << 20, "big.bin"},
    // C-Kermit sending to us.
    {"ck_to_ours_129", Way::OursReceives, CK_SEND(""), 129, "c.bin"},
    {"ck_to_ours_1023", Way::OursReceives, CK_SEND(""), 1023, "MixedCase.Bin"},
    {"ck_to_ours_every_byte", Way::OursReceives, CK_SEND(""), kEveryByte, "all.bin"},
    {"ck_to_ours_1mb", Way::OursReceives, CK_SEND(""), 1 << 20, "big.bin"},
    // Us sending to C-Kermit.
    {"ours_to_ck_0", Way::OursSends, CK_RECV(""), 0, "empty.bin"},
    {"ours_to_ck_1025", Way::OursSends, CK_RECV(""), 1025, "UPPER.BIN"},
    {"ours_to_ck_every_byte", Way::OursSends, CK_RECV(""), kEveryByte, "all.bin"},
    {"ours_to_ck_1mb", Way::OursSends, CK_RECV(""), 1 << 20, "big.bin"},
};

class KermitInterop : public KermitTest, public ::testing::WithParamInterface<Case> {};

TEST_P(KermitInterop, FileArrivesWholeAndBothSidesAgree) {
    const Case& c = GetParam();
    if (c.ours) {
        c.ours(s->kermitOptions);
        DeriveKermitSets(s->kermitOptions);
    }
    const std::string contents = c.size == kEveryByte ? EveryByteValue() : RandomBytes(c.size, 7);
    const bool oursSends = c.way == Way::OursSends;
    const std::string source = (oursSends ? m_ours : m_theirs) + "/" + c.name;
    const std::string target = (oursSends ? m_theirs : m_ours) + "/" + c.name;
    WriteWholeFile(source, contents);

    startPeer(peerCommand(c.peer, c.name), m_theirs);
    const int16_t run = oursSends ? sendKermit({source}) : receiveKermit();

    EXPECT_EQ(run, kStepCompleted);
    EXPECT_EQ(s->transferOk, 1);
    EXPECT_EQ(peerStatus(), 0);
    const std::string received = ReadWholeFile(target);
    EXPECT_TRUE(received == contents) << received.size() << " bytes for " << contents.size();
    EXPECT_EQ(s->transferFile, -1) << "the file is closed";
}

INSTANTIATE_TEST_SUITE_P(Peers, KermitInterop, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.label); });

} // namespace
