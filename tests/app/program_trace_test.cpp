// The running program and its trace: "*" on the command line writes TRACE.FLE in the
// program's directory, readable by its owner only and closed whole at exit; without it
// there is no trace file.

#include "run_program.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>

namespace {

struct Case {
    const char* name;
    std::vector<std::string> arguments;
    bool traced;
};

TEST(ProgramTrace, TheStarOnTheCommandLineTurnsTheTraceOn) {
    const Case cases[] = {{"star", {"*"}, true}, {"star in a word", {"x*y"}, true}, {"no star", {}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string home = runprog::makeHome();
        auto child = runprog::start(home, {{"OSTRA_QUIT_AFTER_MS", "2500"}, {"OSTRA_COM1", "exec:cat"}}, c.arguments);
        ASSERT_EQ(runprog::wait(child, 15000), 0);
        struct stat st {};
        const std::string trace = home + "/TRACE.FLE";
        ASSERT_EQ(stat(trace.c_str(), &st) == 0, c.traced);
        if (!c.traced) continue;
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        const std::string command = std::string(OSTRA_BINARY_DIR) + "/ostra-trace " + trace + " >/dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0) << "the trace reads back whole";
    }
}

} // namespace
