// The trace file of a real conversation: a port opened on a program, its settings applied,
// bytes both ways, an error report and the steps of a state table, read back record by
// record and listed by ostra-trace; then the files that cannot be a trace.

#include "comm_fixture.h"

#include "comm/comm_op.h"
#include "comm/engine/engine.h"
#include "comm/error_report.h"
#include "common/records/trace_record.h"
#include "kit/services/services_api.h"
#include "platform/profile.h"
#include "platform/testing.h"
#include "tests/support/file_text.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// Each test starts with no trace open and no file of that name on disk, so what records() finds
// was written by that test. Some tests drive the tracer through real port operations, others call
// TRACEANALYSIS directly.
class TraceTest : public CommFixture {
protected:
    void SetUp() override {
        CommFixture::SetUp();
        s->traceFile = -1;
        s->traceMask = 0x1F;
        s->traceMaxData = 256;
        // A test may leave a directory under this name, which would make the next start fail, so
        // whatever is there goes.
        fs::remove_all(path());
    }
    void TearDown() override {
        // Also reached when a failed ASSERT leaves a test early. Tests that stopped the trace
        // themselves stop it a second time here.
        TRACEANALYSIS(s, trace_op::control, trace_op::stop, nullptr);
        CommFixture::TearDown();
    }
    static fs::path path() { return fs::path(plat::programDirectory()) / "TRACE.FLE"; }
    // Parses from the first byte until Read gives something other than a record. Read moves offset
    // past each record it accepts, so an offset short of the file's size means a cut or damaged
    // record.
    static std::vector<trace_record::TraceRecord> records() {
        const std::string text = FileText(path());
        const std::vector<uint8_t> bytes(text.begin(), text.end());
        std::vector<trace_record::TraceRecord> out;
        size_t offset = 0;
        trace_record::TraceRecord r;
        while (trace_record::Read(bytes, offset, r) == trace_record::ReadStatus::Record) out.push_back(r);
        EXPECT_EQ(offset, bytes.size()) << "every byte belongs to a record";
        return out;
    }
};

// Runs the real lister in a shell and returns its output with the error stream mixed in, so that
// its error messages can be compared too. The pipe is read to its end before pclose gives the exit
// status.
std::string Listing(const fs::path& file, int* status = nullptr) {
    const std::string command = std::string(OSTRA_BINARY_DIR) + "/ostra-trace '" + file.string() + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    std::array<char, 4096> chunk;
    while (size_t n = fread(chunk.data(), 1, chunk.size(), pipe)) out.append(chunk.data(), n);
    const int raw = pclose(pipe);
    if (status) *status = WEXITSTATUS(raw);
    return out;
}

// A two-step conversation: say hello, then read the echo.
int16_t HelloHandler(Session* session) {
    static uint8_t hello[] = "hello\r";
    if (session->currentState == kEndState) return kStepCompleted;
    if (session->currentState == 10) return CommOp(OpWrite, session, hello, 6) < 0 ? kStepFatal : kStepCompleted;
    uint8_t in[64];
    const bool echoed = plat::harness::pumpUntil([&] { return CommOp(OpRead, session, in, 64) == 0; }, 5000);
    return echoed ? kStepCompleted : kStepFatal;
}
// The run goes 10, 20, kEndState. The 10 at the end of the second row is what the trace later
// shows as that step's parameter.
const StateRow kHello[] = {
    {10, 20, kTransitionChecked, 0}, {20, kEndState, kTransitionChecked, 10}, {kEndState, 0, kTransitionFinal, 0}, {}};

TEST_F(TraceTest, WithoutTheStarNothingIsWritten) {
    ASSERT_EQ(openMapped(2, "exec:cat"), 0);
    uint8_t byte = 'x';
    CommOp(OpWriteOne, s, &byte, 1);
    EXPECT_FALSE(fs::exists(path()));
}

TEST_F(TraceTest, AConversationIsTracedRecordByRecord) {
    ASSERT_GE(TRACEANALYSIS(s, trace_op::control, trace_op::start, nullptr), 0);
    // Looked at before the first record is written, so the mode is the one the file was created
    // with.
    struct stat st {};
    ASSERT_EQ(stat(path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "the trace holds what is typed: its owner's only";
    ASSERT_EQ(openMapped(2, "exec:cat"), 0);
    std::snprintf(s->portSetupText, sizeof s->portSetupText, "COM2:9600,N,8,1");
    ASSERT_EQ(CommOp(OpBuild, s, nullptr, 0), 0);
    CommOp(OpApply, s, nullptr, 0);
    ASSERT_EQ(RunStateTable(s, kHello, HelloHandler, AnalyzeTransition), kStepCompleted);
    ReportError(s, kSeverityRecord, kClassPrint, 22005, plat::Hwnd::None, 0);
    CommOp(OpClose, s, nullptr, 0);
    TRACEANALYSIS(s, trace_op::control, trace_op::stop, nullptr);

    const std::vector<trace_record::TraceRecord> r = records();
    std::vector<std::string> kinds;
    // Turns each record into a short label: data records carry their operation code after a slash,
    // state steps their state after an @. Only neighbouring repeats of 2/7, the read, are folded;
    // a repeat of another kind makes the lists differ.
    for (const auto& record : r) {
        std::string kind = std::to_string(record.type);
        if (record.type == trace_record::kData) kind += "/" + std::to_string(record.values[0]);
        if (record.type == trace_record::kStateStep) kind += "@" + std::to_string(record.values[0]);
        // The echo may come in more than one read.
        if (kind != "2/7" || kinds.empty() || kinds.back() != kind) kinds.push_back(kind);
    }
    // A state's record comes before the bytes its handler moves: 16@10, then the write 2/6.
    // kEndState shows as 9999, and building and applying the settings leave one record of type 8
    // between them.
    const std::vector<std::string> expected = {"2/1", "8", "16@10", "2/6", "16@20", "2/7", "16@9999", "4", "2/4"};
    EXPECT_EQ(kinds, expected);
    ASSERT_GE(r.size(), expected.size());
    EXPECT_EQ(std::string(r[0].bytes.begin(), r[0].bytes.end()), "COM2");
    EXPECT_EQ(r[1].length, 33);
    EXPECT_EQ(r[3].length, 12 + 6);
    EXPECT_EQ(std::string(r[3].bytes.begin(), r[3].bytes.end()), "hello\r");
    EXPECT_EQ(r[4].values[1], 10) << "the step's parameter";
    // Counted from the end, since the number of read records before it can vary; only the close
    // follows it.
    EXPECT_EQ(r[r.size() - 2].length, 14);
    EXPECT_EQ(r[r.size() - 2].values[0], kSeverityRecord);
    EXPECT_EQ(r[r.size() - 2].values[1], kClassPrint);
    EXPECT_EQ(r[r.size() - 2].values[2], 22005);

    int status = -1;
    const std::string listing = Listing(path(), &status);
    EXPECT_EQ(status, 0) << listing;
    for (const char* line : {"open          4  43 4f 4d 32  |COM2|", "settings   9600 bps, 8 data bits, parity none",
                             "state      10, parameter 0", "write         6  68 65 6c 6c 6f 0d  |hello.|",
                             "error      severity -1, class -9, detail 22005", "close         0"})
        EXPECT_NE(listing.find(line), std::string::npos) << line << "\n" << listing;
}

// 300 bytes are offered against a traceMaxData of 256, so the record keeps 256 and is 12 + 256 =
// 268 bytes long. The direct call passes no operation code, so lastCommOp is set first.
TEST_F(TraceTest, ADataRecordHoldsAtMostTheLargestData) {
    ASSERT_GE(TRACEANALYSIS(s, trace_op::control, trace_op::start, nullptr), 0);
    std::vector<uint8_t> bytes(300, 'z');
    s->lastCommOp = OpRead;
    TRACEANALYSIS(s, trace_op::data, 300, bytes.data());
    TRACEANALYSIS(s, trace_op::control, trace_op::stop, nullptr);
    const auto r = records();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].length, 268);
    EXPECT_EQ(r[0].values[1], 256);
}

TEST_F(TraceTest, ACutOrDamagedFileIsListedUpToTheDamage) {
    ASSERT_GE(TRACEANALYSIS(s, trace_op::control, trace_op::start, nullptr), 0);
    s->currentState = 40;
    TRACEANALYSIS(s, trace_op::stateStep, 0, nullptr);
    s->lastCommOp = OpWrite;
    TRACEANALYSIS(s, trace_op::data, 5, "ABCDE");
    TRACEANALYSIS(s, trace_op::control, trace_op::stop, nullptr);
    // 29 bytes: a state step of 12 and a data record of 12 + 5 = 17. Dropping two leaves 27, and
    // 27 - 12 gives the 15 bytes left named in the first message.
    const std::string whole = FileText(path());
    struct Case {
        const char* name;
        std::string bytes;
        const char* lastLine;
    };
    std::string damaged = whole;
    // The length in front of it is not touched, so the message still says 17.
    damaged[12 + 2] = 77; // the second record's type
    const Case cases[] = {
        {"cut", whole.substr(0, whole.size() - 2),
         "-- the file ends inside the record at byte 12 (15 bytes left): the listing stops here\n"},
        {"damaged", damaged, "-- the record at byte 12 is damaged (length 17, type 77): the listing stops here\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = fs::path(plat::programDirectory()) / (std::string(c.name) + ".fle");
        { std::ofstream(file, std::ios::binary) << c.bytes; }
        int status = -1;
        const std::string listing = Listing(file, &status);
        // The lister ends with 0 for a whole file, 1 when it stops at damage and 2 when it is
        // given a directory.
        EXPECT_EQ(status, 1);
        EXPECT_NE(listing.find("state      40, parameter 0\n"), std::string::npos) << listing;
        EXPECT_TRUE(listing.ends_with(c.lastLine)) << listing;
    }
    int status = -1;
    EXPECT_EQ(Listing(plat::programDirectory(), &status),
              std::string("ostra-trace: ") + plat::programDirectory() + ": Is a directory\n");
    EXPECT_EQ(status, 2);
}

TEST_F(TraceTest, ATraceFileThatIsADirectoryIsRefusedWithTheMessage) {
    fs::create_directory(path());
    plat::harness::answerNextMessageBox(1);
    EXPECT_EQ(TRACEANALYSIS(s, trace_op::control, trace_op::start, nullptr), -1);
    EXPECT_STREQ(plat::harness::lastMessageBoxText(), "Error Opening Trace File");
    EXPECT_STREQ(plat::harness::lastMessageBoxCaption(), "TRACER");
    EXPECT_EQ(s->traceFile, -1);
    uint8_t byte = 'x';
    ASSERT_EQ(openMapped(2, "exec:cat"), 0);
    EXPECT_EQ(CommOp(OpWriteOne, s, &byte, 1), 0) << "the port works on without a trace";
}

TEST_F(TraceTest, PassingTheAllowedSizeIsSaidOnceAndTheTraceGoesOn) {
    s->traceNoticeBytes = 4096;
    ASSERT_GE(TRACEANALYSIS(s, trace_op::control, trace_op::start, nullptr), 0);
    std::vector<uint8_t> bytes(200, 'q');
    s->lastCommOp = OpRead;
    // A record of 200 bytes takes 212, so 19 of them make 4028 and the twentieth brings the file
    // to 4240, past the 4096 allowed.
    for (int i = 0; i < 20; ++i) TRACEANALYSIS(s, trace_op::data, 200, bytes.data());
    TRACEANALYSIS(s, trace_op::control, trace_op::stop, nullptr);
    EXPECT_EQ(records().size(), 20u);
    EXPECT_EQ(statusTexts(),
              std::vector<std::string>{"The trace file TRACE.FLE has passed 4 KB and is still growing."});
}

TEST_F(TraceTest, ATraceFileReplacedByADirectoryStopsTheTraceWithAWordOnce) {
    ASSERT_GE(TRACEANALYSIS(s, trace_op::control, trace_op::start, nullptr), 0);
    std::vector<uint8_t> bytes(20, 'q');
    s->lastCommOp = OpRead;
    TRACEANALYSIS(s, trace_op::data, 20, bytes.data());
    // On a POSIX system a removed file stays writable through an open descriptor, so the tracer
    // has to notice that the name now leads elsewhere. Three more records are tried, but one
    // message is all that may appear.
    fs::remove(path());
    fs::create_directory(path());
    for (int i = 0; i < 3; ++i) TRACEANALYSIS(s, trace_op::data, 20, bytes.data());
    EXPECT_EQ(s->traceFile, -1);
    EXPECT_EQ(
        statusTexts(),
        std::vector<std::string>{"The trace was stopped: TRACE.FLE cannot be written (No such file or directory)."});
    uint8_t byte = 'x';
    ASSERT_EQ(openMapped(2, "exec:cat"), 0);
    EXPECT_EQ(CommOp(OpWriteOne, s, &byte, 1), 0) << "the port works on without a trace";
}

} // namespace
