// A traced unattended run: `ostra '*' -sJOB.osp` dials a test host through the built-in
// modem, and `ostra-trace TRACE.FLE` lists the port opening, its settings and every block both
// ways with their CP437 text; a trace replaced by a directory stops nothing else.
#include "test_host.h"

#include "tests/app/run_program.h"
#include "tests/support/file_text.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kRunLimitMs = 30000;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Merges the tool's standard error into its output, so a complaint from ostra-trace turns up in
// the text a failed check prints. When the pipe can't be opened the result is empty, and a search
// of it then finds nothing.
std::string Listing(const std::string& trace) {
    std::string text;
    if (FILE* p = popen((std::string(OSTRA_BINARY_DIR) + "/ostra-trace " + trace + " 2>&1").c_str(), "r")) {
        char buffer[4096];
        // fread adds no terminator, so each block is appended by its count; zero means the pipe
        // has ended.
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;) text.append(buffer, n);
        pclose(p);
    }
    return text;
}

// The index of the first line from `from` on that holds every one of the words; -1 when none.
int Find(const std::vector<std::string>& lines, int from, std::initializer_list<const char*> words) {
    for (int i = from; i < int(lines.size()); ++i) {
        bool all = true;
        for (const char* w : words) all = all && lines[size_t(i)].find(w) != std::string::npos;
        if (all) return i;
    }
    return -1;
}

struct Outcome {
    int status;
    std::string errors;
};

Outcome RunTraced(const std::string& home, const std::string& script) {
    const std::string path = home + "/job.osp";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // script before the program starts and reads it.
    std::ofstream(path, std::ios::binary) << script;
    const std::string errors = home + "/stderr.txt";
    runprog::Child child =
        runprog::start(home, {{"OSTRA_MODEM_PROTOCOL", "raw"}, {"XDG_RUNTIME_DIR", ""}}, {"*", "-s" + path}, errors);
    // Braced initialisers are evaluated left to right, so the wait is over before the error file
    // is read. Swapping the two members would read it while the program may still be writing.
    return {runprog::wait(child, kRunLimitMs), FileText(errors)};
}

// Only the last WAITFOR is checked. The host answers only after it has read a carriage return, so
// exit code 0 also shows that the typed line arrived; a missed answer gives 4.
std::string DialAndTalk(const TestHost& host) {
    return "TRANSMIT \"ATDT127.0.0.1:" + std::to_string(host.port()) +
        "^M\"\n"
        "WAITFOR \"CONNECT\", 10\n"
        "WAITFOR \"Welcome\", 10\n"
        "TRANSMIT \"hello^M\"\n"
        "WAITFOR \"You said it\", 10\n"
        "IF SUCCESS = 0 THEN\n"
        "EXIT 4\n"
        "ENDIF\n"
        "EXIT 0\n";
}

TEST(TracedRun, TheListingShowsThePortItsSettingsAndEveryBlockBothWays) {
    const std::string home = runprog::makeHome();
    // The three high bytes are box-drawing characters in CP437. The listing has to show them
    // twice: as the hex c9 cd bb and as the Unicode corner, bar and corner.
    TestHost host("Welcome \xC9\xCD\xBB\r\n", "You said it\r\n", home + "/host-got");
    ASSERT_TRUE(host.listening());
    const Outcome r = RunTraced(home, DialAndTalk(host));
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(host.got(), "hello\r");
    struct stat st {};
    ASSERT_EQ(stat((home + "/TRACE.FLE").c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions: 0600 is read and write for the
    // owner and nothing for group or others.
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "what was typed is its owner's alone";

    const std::vector<std::string> lines = Lines(Listing(home + "/TRACE.FLE"));
    const int open = Find(lines, 0, {"open", "|COM1|"});
    // The searches below start from this index, so the test stops here if the port opening is not
    // listed, and prints the whole listing.
    ASSERT_GE(open, 0) << Listing(home + "/TRACE.FLE");
    const int settings = Find(lines, open, {"settings", "bps", "data bits", "parity"});
    const int dial = Find(lines, settings, {"write", "ATDT127.0.0.1"});
    // CONNECT and the banner are both searched from the dial line, because they may be listed in
    // one block or in several. The typed text must then come no earlier than the later of the two.
    const int connect = Find(lines, dial, {"read", "CONNECT"});
    const int banner = Find(lines, dial, {"read", "c9 cd bb", "Welcome \u2554\u2550\u2557"});
    // The carriage return is 0d in the hex column and a full stop in the text column, hence
    // "hello." for the bytes of "hello\r".
    const int typed = Find(lines, std::max(connect, banner), {"write", "68 65 6c 6c 6f 0d", "|hello.|"});
    const int answer = Find(lines, typed, {"read", "You said it"});
    const int closed = Find(lines, answer, {"close"});
    for (int at : {settings, dial, connect, banner, typed, answer, closed}) EXPECT_GE(at, 0);
}

TEST(TracedRun, ATraceFileThatIsADirectoryIsSaidAndTheRunGoesOn) {
    const std::string home = runprog::makeHome();
    // A directory already holding the trace's name makes opening it as a file fail, whatever
    // rights the user running the test has.
    ASSERT_EQ(mkdir((home + "/TRACE.FLE").c_str(), 0700), 0);
    TestHost host("Welcome\r\n", "You said it\r\n", home + "/host-got");
    ASSERT_TRUE(host.listening());
    const Outcome r = RunTraced(home, DialAndTalk(host));
    EXPECT_EQ(r.status, 0) << "the session runs untraced";
    EXPECT_NE(r.errors.find("Error Opening Trace File"), std::string::npos) << r.errors;
    EXPECT_EQ(host.got(), "hello\r");
}

} // namespace
