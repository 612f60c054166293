// Our Kermit against G-Kermit and C-Kermit on the far side of the line, both directions:
// the file arrives byte for byte under the name it had, with the options either side sets.

#include "kermit_run.h"

#include "comm/engine/engine.h"
#include "transfer/kermit/kermit.h"

namespace {

enum class Way { OursSends, OursReceives };

struct Case {
    const char* label;
    Way way;
    const char* peer; // the peer's command; FILE stands for the file's name
    size_t size; // of random contents; kEveryByte for 0x00..0xFF four times
    const char* name;
    void (*ours)(KermitOptions&) = nullptr; // our options, changed from the defaults
};

constexpr size_t kEveryByte = size_t(-1);
constexpr size_t kRuns = size_t(-2);

// Runs of 2, 3, 94, 95 and 100 equal bytes, a kilobyte of zeros, then the repeat and
// prefix characters themselves in runs.
std::string runsOfEqualBytes() {
    std::string bytes;
    for (size_t run : {2, 3, 94, 95, 100}) bytes += std::string(run, char('a' + run % 26)) + "x";
    bytes += std::string(1024, '\0');
    for (char c : {'~', '#', '&', '\x01', '\x8d', '\xff'}) bytes += std::string(97, c) + "y" + std::string(2, c);
    return bytes;
}

std::string contentsOf(size_t size) {
    if (size == kEveryByte) return EveryByteValue();
    if (size == kRuns) return runsOfEqualBytes();
    return RandomBytes(size, 7);
}

// C-Kermit on the line it is given (its standard input and output), names literal, binary.
#define CK_SEND(opts)                                                                                                  \
    "kermit -Y -B -q -C \"set carrier-watch off, set flow none, set file type binary, set delay 0, " opts              \
    "send FILE, exit\""
#define CK_RECV(opts)                                                                                                  \
    "kermit -Y -B -q -C \"set carrier-watch off, set flow none, set file type binary, set file names literal, " opts   \
    "receive, exit\""

// G-Kermit on its standard input and output: names literal, binary, overwrite.
#define GK_SEND(opts) "gkermit -q -P -i " opts "-s FILE"
#define GK_RECV(opts) "gkermit -q -P -i -w " opts "-r"

void check2(KermitOptions& k) { k.checkType = 2; }
void check3(KermitOptions& k) { k.checkType = 3; }
void short40(KermitOptions& k) { k.maxPacket = 40; }
void noRepeats(KermitOptions& k) { k.repeatPrefix = ' '; }
void noEightBit(KermitOptions& k) { k.eightBitQuote = 'N'; }
void ownEightBitPrefix(KermitOptions& k) { k.eightBitQuote = '&'; }

const Case kCases[] = {
    // The file table, G-Kermit sending to us and receiving from us.
    {"gk_to_ours_0", Way::OursReceives, GK_SEND(""), 0, "empty.bin"},
    {"gk_to_ours_1", Way::OursReceives, GK_SEND(""), 1, "one.bin"},
    {"gk_to_ours_127", Way::OursReceives, GK_SEND(""), 127, "a.bin"},
    {"gk_to_ours_1024", Way::OursReceives, GK_SEND(""), 1024, "MixedCase.Bin"},
    {"gk_to_ours_1025", Way::OursReceives, GK_SEND(""), 1025, "b.bin"},
    {"gk_to_ours_every_byte", Way::OursReceives, GK_SEND(""), kEveryByte, "all.bin"},
    {"gk_to_ours_runs", Way::OursReceives, GK_SEND(""), kRuns, "runs.bin"},
    {"gk_to_ours_1mb", Way::OursReceives, GK_SEND(""), 1 << 20, "big.bin"},
    {"gk_to_ours_10mb", Way::OursReceives, GK_SEND(""), 10000000, "huge.bin"},
    {"ours_to_gk_0", Way::OursSends, GK_RECV(""), 0, "empty.bin"},
    {"ours_to_gk_1", Way::OursSends, GK_RECV(""), 1, "one.bin"},
    {"ours_to_gk_128", Way::OursSends, GK_RECV(""), 128, "a.bin"},
    {"ours_to_gk_129", Way::OursSends, GK_RECV(""), 129, "c.bin"},
    {"ours_to_gk_1023", Way::OursSends, GK_RECV(""), 1023, "d.bin"},
    {"ours_to_gk_1024", Way::OursSends, GK_RECV(""), 1024, "Mixed Case.BIN"},
    {"ours_to_gk_every_byte", Way::OursSends, GK_RECV(""), kEveryByte, "all.bin"},
    {"ours_to_gk_runs", Way::OursSends, GK_RECV(""), kRuns, "runs.bin"},
    {"ours_to_gk_1mb", Way::OursSends, GK_RECV(""), 1 << 20, "big.bin"},
    {"ours_to_gk_10mb", Way::OursSends, GK_RECV(""), 10000000, "huge.bin"},
    // The file table with C-Kermit.
    {"ck_to_ours_129", Way::OursReceives, CK_SEND(""), 129, "c.bin"},
    {"ck_to_ours_1023", Way::OursReceives, CK_SEND(""), 1023, "MixedCase.Bin"},
    {"ck_to_ours_every_byte", Way::OursReceives, CK_SEND(""), kEveryByte, "all.bin"},
    {"ck_to_ours_runs", Way::OursReceives, CK_SEND(""), kRuns, "runs.bin"},
    {"ck_to_ours_1mb", Way::OursReceives, CK_SEND(""), 1 << 20, "big.bin"},
    {"ours_to_ck_0", Way::OursSends, CK_RECV(""), 0, "empty.bin"},
    {"ours_to_ck_1025", Way::OursSends, CK_RECV(""), 1025, "UPPER.BIN"},
    {"ours_to_ck_every_byte", Way::OursSends, CK_RECV(""), kEveryByte, "all.bin"},
    {"ours_to_ck_runs", Way::OursSends, CK_RECV(""), kRuns, "runs.bin"},
    {"ours_to_ck_1mb", Way::OursSends, CK_RECV(""), 1 << 20, "big.bin"},
    // Block checks 1, 2 and 3 asked for by either side (agreed, or 1 when they differ).
    {"ck_check1_to_ours", Way::OursReceives, CK_SEND("set block-check 1, "), kEveryByte, "k1.bin"},
    {"ck_check2_to_ours_check3", Way::OursReceives, CK_SEND("set block-check 2, "), kEveryByte, "k2.bin", check3},
    {"ck_check3_to_ours_check2", Way::OursReceives, CK_SEND("set block-check 3, "), kEveryByte, "k3.bin", check2},
    {"ours_check2_to_ck_check2", Way::OursSends, CK_RECV("set block-check 2, "), kEveryByte, "k2.bin", check2},
    {"ours_check3_to_ck_check1", Way::OursSends, CK_RECV("set block-check 1, "), kEveryByte, "k3.bin", check3},
    {"ours_check2_to_gk", Way::OursSends, GK_RECV(""), kEveryByte, "k2.bin", check2},
    {"ours_check3_to_gk", Way::OursSends, GK_RECV(""), kEveryByte, "k3.bin", check3},
    // Packet lengths 40 and 90: no packet longer than the receiver asked for. (G-Kermit asking
    // for short packets leaves streaming out of its answer yet streams: C-Kermit fails with
    // it as we would, so it runs stop-and-wait here.)
    {"ours_to_gk_40", Way::OursSends, GK_RECV("-S -e 40 "), 5000, "p40.bin"},
    {"ours_to_gk_90", Way::OursSends, GK_RECV("-S -e 90 "), 5000, "p90.bin"},
    {"ours_to_ck_40", Way::OursSends, CK_RECV("set receive packet-length 40, "), 5000, "p40.bin"},
    {"ck_40_to_ours", Way::OursReceives, CK_SEND("set send packet-length 40, "), 5000, "p40.bin"},
    {"gk_to_ours_40", Way::OursReceives, GK_SEND(""), 5000, "p40.bin", short40},
    // Parity on C-Kermit's side: eighth bits travel behind their prefix.
    {"ours_to_ck_parity_even", Way::OursSends, CK_RECV("set parity even, "), kEveryByte, "even.bin"},
    {"ck_parity_even_to_ours", Way::OursReceives, CK_SEND("set parity even, "), kEveryByte, "even.bin"},
    {"ours_own_prefix_to_ck_parity_even", Way::OursSends, CK_RECV("set parity even, "), kEveryByte, "even.bin",
     ownEightBitPrefix},
    {"ours_no_eighth_bit_prefix_to_ck", Way::OursSends, CK_RECV(""), kEveryByte, "plain.bin", noEightBit},
    // Repeat counts off on either side.
    {"ours_no_repeats_to_gk", Way::OursSends, GK_RECV(""), kRuns, "runs.bin", noRepeats},
    {"ours_no_repeats_to_ck", Way::OursSends, CK_RECV(""), kRuns, "runs.bin", noRepeats},
    {"ck_no_repeats_to_ours", Way::OursReceives, CK_SEND("set repeat counts off, "), kRuns, "runs.bin"},
    {"gk_to_ours_no_repeats", Way::OursReceives, GK_SEND(""), kRuns, "runs.bin", noRepeats},
    // Stop and wait: the peers' streaming off.
    {"ours_to_gk_no_streaming", Way::OursSends, GK_RECV("-S "), 200000, "sw.bin"},
    {"gk_no_streaming_to_ours", Way::OursReceives, GK_SEND("-S "), 200000, "sw.bin"},
    {"ck_no_streaming_to_ours", Way::OursReceives, CK_SEND("set streaming off, "), 200000, "sw.bin"},
    {"ours_to_ck_no_streaming", Way::OursSends, CK_RECV("set streaming off, "), 200000, "sw.bin"},
};

class KermitInterop : public KermitTest, public ::testing::WithParamInterface<Case> {};

TEST_P(KermitInterop, FileArrivesWholeAndBothSidesAgree) {
    const Case& c = GetParam();
    if (c.ours) {
        c.ours(s->kermitOptions);
        DeriveKermitSets(s->kermitOptions);
    }
    const std::string contents = contentsOf(c.size);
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

namespace {

// Several files in one batch, each under its own name, in both directions.
struct BatchCase {
    const char* label;
    Way way;
    const char* peer; // FILE: the three names
};

const BatchCase kBatches[] = {
    {"ours_to_gk", Way::OursSends, GK_RECV("")},
    {"ours_to_ck", Way::OursSends, CK_RECV("")},
    {"gk_to_ours", Way::OursReceives, "gkermit -q -P -i -s FILE"},
    {"ck_to_ours", Way::OursReceives, CK_SEND("")},
};

class KermitBatch : public KermitTest, public ::testing::WithParamInterface<BatchCase> {};

TEST_P(KermitBatch, EveryFileArrivesUnderItsName) {
    const BatchCase& c = GetParam();
    const bool oursSends = c.way == Way::OursSends;
    const std::vector<std::string> names = {"Third.TXT", "second.bin", "a first"};
    std::vector<std::string> paths;
    for (size_t i = 0; i < names.size(); ++i) {
        paths.push_back((oursSends ? m_ours : m_theirs) + "/" + names[i]);
        WriteWholeFile(paths.back(), RandomBytes(2000 + 1000 * i, uint32_t(20 + i)));
    }
    const bool cKermit = std::string(c.peer).rfind("kermit ", 0) == 0;
    std::string list;
    for (const std::string& name : names)
        list += (list.empty() ? "" : " ") + (cKermit ? "{" + name + "}" : "'" + name + "'");
    std::string command = c.peer;
    const size_t at = command.find(cKermit ? "send FILE" : "FILE");
    if (at != std::string::npos) command.replace(at, cKermit ? 9 : 4, cKermit ? "msend " + list : list);
    startPeer(peerCommand(command, ""), m_theirs);
    const int16_t run = oursSends ? sendKermit(paths) : receiveKermit();

    EXPECT_EQ(run, kStepCompleted);
    EXPECT_EQ(s->transferOk, 1);
    EXPECT_EQ(peerStatus(), 0);
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(ReadWholeFile((oursSends ? m_theirs : m_ours) + "/" + names[i]), ReadWholeFile(paths[i])) << names[i];
}

INSTANTIATE_TEST_SUITE_P(Peers, KermitBatch, ::testing::ValuesIn(kBatches),
                         [](const ::testing::TestParamInfo<BatchCase>& info) { return std::string(info.param.label); });

} // namespace
