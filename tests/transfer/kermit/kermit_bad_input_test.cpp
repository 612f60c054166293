// Our Kermit against a far side that misbehaves (tests/peers/kermit-scripted): damaged and
// odd packets are refused and sent again, an "E" packet or a silent peer ends the run as a
// failure in bounded time, and no damaged file is kept as received.

#include "kermit_run.h"

#include "comm/engine/engine.h"
#include "transfer/kermit/kermit.h"

#include <chrono>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

enum class Way { OursSends, OursReceives };

// The receiving cases that keep a file compare it with this text, so it has to match byte for byte
// what the scripted peer sends.
const std::string kSent = "The first data packet.\nThe second one.\n";

struct BadCase {
    const char* label;
    Way way;
    const char* how; // the scripted peer's case
    // Separate from stored: the "discard" case expects transferOk 1 and yet no file.
    bool succeeds;
    // The "name-1k" case also has nullptr here, but it does keep a file; the test picks it out by
    // its how string and checks it under the cut name.
    const char* stored; // the received file's name; nullptr: no file is kept
    // Left null, the dialog's text is not checked at all.
    const char* lastError = nullptr; // what "Last Error:" shows at the end
};

const BadCase kBad[] = {
    {"bad_check_sent_again", Way::OursReceives, "bad-check", true, "x.bin"},
    {"length_past_the_data", Way::OursReceives, "long-length", true, "x.bin"},
    {"send_init_of_2", Way::OursReceives, "init-2", true, "x.bin"},
    {"send_init_of_200", Way::OursReceives, "init-200", true, "x.bin"},
    {"repeated_data_taken_once", Way::OursReceives, "repeat-data", true, "x.bin"},
    {"name_of_1k_cut", Way::OursReceives, "name-1k", true, nullptr},
    {"file_discarded_by_sender", Way::OursReceives, "discard", true, nullptr},
    {"error_instead_of_file", Way::OursReceives, "error-after-1", false, nullptr, "Scripted error"},
    {"error_instead_of_data", Way::OursReceives, "error-after-2", false, nullptr, "Scripted error"},
    {"error_instead_of_end", Way::OursReceives, "error-after-3", false, nullptr, "Scripted error"},
    {"send_inits_all_damaged", Way::OursReceives, "bad-init", false, nullptr},
    {"receiver_never_answers", Way::OursSends, "silent", false, nullptr},
    {"receiver_refuses_the_file", Way::OursSends, "error-at-file", false, nullptr, "Scripted refusal"},
};

class KermitBadInput : public KermitTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(KermitBadInput, RefusedOrEndedHonestly) {
    const BadCase& c = GetParam();
    // The failing receives expect an empty count of files at the end, which relies on partial
    // files being deleted.
    s->preferences.deletePartialFiles = 1;
    // A short time-out lets the cases that end by repeated tries, such as "silent", finish inside
    // the 60 second bound below.
    s->kermitOptions.kermitTimeout = 1;
    // Needed after any change to the options, before the run starts.
    DeriveKermitSets(s->kermitOptions);
    const std::string source = m_ours + "/mine.bin";
    WriteWholeFile(source, RandomBytes(3000, 5));
    startPeer(std::string(OSTRA_BINARY_DIR) + "/kermit-scripted " + c.how, m_theirs);

    std::string lastError;
    const auto start = std::chrono::steady_clock::now();
    int16_t run = 0;
    runInProgressDialog([&](plat::Hwnd dialog) {
        // The dialog is valid only during this callback, so its text is read before the callback
        // returns and the session's handle is cleared last.
        s->progressDialog = dialog;
        run = c.way == Way::OursSends ? sendKermit({source}) : receiveKermit();
        lastError = fieldText(dialog);
        s->progressDialog = plat::Hwnd::None;
    });
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start);

    EXPECT_EQ(run, kStepCompleted);
    EXPECT_EQ(s->transferOk, c.succeeds ? 1 : 0);
    EXPECT_EQ(s->transferFile, -1) << "the file is closed";
    EXPECT_LT(seconds.count(), 60);
    if (!c.succeeds) {
        EXPECT_EQ(s->scriptResult, 31043);
    }
    if (c.lastError) {
        EXPECT_EQ(lastError, c.lastError);
    }
    // What follows looks only at received files; a sending case has none.
    if (c.way == Way::OursSends) return;
    size_t files = 0;
    // The source file is written in both directions, so it is left out of the count. Counting the
    // rest catches a second copy stored under another name.
    for (const auto& entry : fs::directory_iterator(m_ours))
        if (entry.path().filename() != "mine.bin") ++files;
    if (c.stored) {
        EXPECT_EQ(ReadWholeFile(m_ours + "/" + c.stored), kSent) << "stored once, whole";
        EXPECT_EQ(files, 1u);
    } else if (std::string(c.how) == "name-1k") {
        // A name of 1 KB is expected to be stored as its first 127 characters, all 'n'.
        EXPECT_EQ(ReadWholeFile(m_ours + "/" + std::string(127, 'n')), kSent) << "the name cut to its longest";
    } else {
        EXPECT_EQ(files, 0u) << "nothing kept";
    }
}

INSTANTIATE_TEST_SUITE_P(ScriptedPeer, KermitBadInput, ::testing::ValuesIn(kBad),
                         [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.label); });

} // namespace
