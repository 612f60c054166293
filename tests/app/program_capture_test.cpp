// The running program logs a session: a script opens the capture log, the online loop hands
// it every block a program on the port sends (a recorded ANSI session), and the log holds it
// byte for byte; with "*" the trace lists the port's opening, its settings and the reads.

#include "run_program.h"

#include "tests/support/file_text.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

std::string Output(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 4096> chunk;
    while (size_t n = fread(chunk.data(), 1, chunk.size(), pipe)) out.append(chunk.data(), n);
    pclose(pipe);
    return out;
}

// Preferences word 13 chooses the mode: 0 raw (the bytes as they came), 1 screen lines. The
// program on the port turns off its terminal's output processing, so the bytes arrive as recorded.
struct Mode {
    const char* name;
    const char* preferences;
    const char* expected; // the fixture the log must equal
};

TEST(ProgramCapture, AScriptLogsARecordedSessionAndTheTraceListsIt) {
    const Mode modes[] = {{"raw", "10,60,0,1,1,1,1,1,1,~ostra.dr1~,0,1,0,0", "session.ans"},
                          {"screen lines", "10,60,0,1,1,1,1,1,1,~ostra.dr1~,0,1,1,0", "session.screen.log"}};
    const std::string fixtures = std::string(OSTRA_FIXTURE_DIR) + "/capture/";
    for (const Mode& m : modes) {
        SCOPED_TRACE(m.name);
        const std::string home = runprog::makeHome();
        std::ofstream(home + "/OSTRA.INI") << "[Ostrapine]\nPreferences=" << m.preferences << "\n";
        const std::string log = home + "/session.log";
        std::ofstream(home + "/logjob.osp")
            << "LOG OPEN \"" << log << "\"\nWAITFOR \"Prompt> \", 10\nLOG CLOSE\nEXIT MATCH\n";
        auto child = runprog::start(
            home, {{"OSTRA_COM1", "exec:stty -opost; sleep 1; cat '" + fixtures + "session.ans'; sleep 30"}},
            {"*", "-s" + home + "/logjob.osp"});
        ASSERT_EQ(runprog::wait(child, 20000), 1) << "WAITFOR found the prompt";
        EXPECT_EQ(FileText(log), FileText(fixtures + m.expected));

        const std::string listing = Output(std::string(OSTRA_BINARY_DIR) + "/ostra-trace " + home + "/TRACE.FLE");
        for (const char* seen : {"open          4  43 4f 4d 31  |COM1|", "settings   ", "read       ", "close "})
            EXPECT_NE(listing.find(seen), std::string::npos) << seen << "\n" << listing;
    }
}

} // namespace
