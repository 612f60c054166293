// A command-line script (ostra -sFILE): found by its whole name, its failures on standard
// error with the exit status 70, its EXIT code the program's exit status.
#include "script_session.h"

#include "app/startup.h"
#include "platform/msgbox.h"
#include "platform/testing.h"
#include "script/script_engine.h"

#include <cstring>
#include <unistd.h>

namespace {

// Fixture for starting a script the way the command line does and stepping it to its end through
// ScriptRun. The tests then read the outcome from the session's exit fields.
class ScriptCommandLine : public ScriptSession {
protected:
    // Starts name as the command line names it; the result of the start.
    int16_t startFromCommandLine(const std::string& name) {
        // Set before the start, because a start that fails must already know where to report:
        // standard error and status 70 for the command line, a message box otherwise.
        s->scriptFromCommandLine = 1;
        std::snprintf(s->commandLineScript, sizeof s->commandLineScript, "%s", name.c_str());
        // Keeps at most 13 characters, so a longer name reaches ScriptRun cut off. The file can
        // then be found only through the whole name in commandLineScript.
        std::snprintf(s->pendingScript, sizeof s->pendingScript, "%.13s", name.c_str());
        return ScriptRun(kScriptStart, s, 0, s->pendingScript);
    }
    int16_t runToEnd() {
        // Bounded, so a script that does not finish in 50 steps fails its test instead of hanging
        // it; kScriptRunning is then returned.
        for (int i = 0; i < 50; ++i)
            if (ScriptRun(kScriptStep, s, 0, nullptr) == kScriptFinished) return kScriptFinished;
        return kScriptRunning;
    }
};

TEST_F(ScriptCommandLine, TheWholeNameIsKeptBesideThePendingOne) {
    const CommandLine parsed = ParseCommandLine("* -s/a/long/path/to/the/job.osp -x");
    // The first 13 characters of the name; the whole one ends at the blank before -x.
    EXPECT_STREQ(parsed.script, "/a/long/path/");
    EXPECT_STREQ(parsed.scriptPath, "/a/long/path/to/the/job.osp");
}

TEST_F(ScriptCommandLine, ExitCodeBecomesTheExitStatus) {
    // A * 2 is evaluated when EXIT runs and gives 6; the assignment after it must not alter the
    // status. The name is longer than 13 characters on purpose.
    const std::string path = writeFile("a-rather-long-job-name.osp", "SET A = 3\nEXIT A * 2\nSET A = 0");
    ASSERT_EQ(startFromCommandLine(path), 0);
    EXPECT_EQ(runToEnd(), kScriptFinished);
    EXPECT_EQ(s->exitStatus, 6);
    EXPECT_EQ(s->exitRequested, 1);
    EXPECT_EQ(s->exitWithoutAsking, 1);
    EXPECT_EQ(s->online, 0);
    ScriptRun(kScriptStop, s, 0, nullptr);
    EXPECT_EQ(s->scriptFromCommandLine, 0); // later scripts are not command-line scripts
}

TEST_F(ScriptCommandLine, ARelativeNameIsFoundInTheCurrentDirectoryFirst) {
    const std::string path = writeFile("here.osp", "EXIT 4");
    const std::string directory = path.substr(0, path.rfind('/'));
    char previous[512];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(directory.c_str()), 0);
    // With the script folder pointing nowhere, just the current directory can supply the file.
    std::snprintf(s->pathScript, sizeof s->pathScript, "/nonexistent");
    const int16_t started = startFromCommandLine("here.osp");
    // The directory belongs to the whole process, so it is restored before the start is judged; a
    // failed ASSERT would otherwise leave later tests in the wrong place.
    ASSERT_EQ(chdir(previous), 0);
    ASSERT_EQ(started, 0);
    EXPECT_EQ(runToEnd(), kScriptFinished);
    EXPECT_EQ(s->exitStatus, 4);
}

TEST_F(ScriptCommandLine, EndOfFileOrExitWithoutCodeOnlyEndsTheScript) {
    for (const char* text : {"SET A = 1", "EXIT"}) {
        SCOPED_TRACE(text);
        ASSERT_EQ(startFromCommandLine(writeFile("plain.osp", text)), 0);
        EXPECT_EQ(runToEnd(), kScriptFinished);
        EXPECT_EQ(s->exitRequested, 0);
        // Stopping clears the command-line flag and ends the script before the next round starts
        // another.
        ScriptRun(kScriptStop, s, 0, nullptr);
    }
}

TEST_F(ScriptCommandLine, ExitCodeOfAScriptStartedOtherwiseDoesNotClose) {
    const std::string path = writeFile("button.osp", "EXIT 5");
    // Started without the command-line flag, so code 5 ends the script and leaves the session's
    // exit fields alone.
    ASSERT_EQ(ScriptRun(kScriptStart, s, 0, path.c_str()), 0);
    EXPECT_EQ(runToEnd(), kScriptFinished);
    EXPECT_EQ(s->exitRequested, 0);
    EXPECT_EQ(s->exitStatus, 0);
}

TEST_F(ScriptCommandLine, AScriptThatCannotBeReadEndsWithStatus70) {
    const std::string dir = writeFile("probe", "");
    // The length 10 is given because the literal contains zero bytes, which would otherwise end
    // the string. It is split after \x7f since the E that follows is a hex digit and would be read
    // as part of the escape.
    const std::string junk = writeFile("junk.osp",
                                       std::string("\x7f"
                                                   "ELF\x02\x01\x01\x00\x00\x00",
                                                   10) +
                                           "binary");
    struct Case {
        std::string name;
        std::string message;
    };
    const Case cases[] = {
        {"/no/such/job.osp", "ostra: /no/such/job.osp: Script file cannot be found.\n"},
        {junk, "ostra: " + junk + ", line 1: Undefined Element Detected\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared so that the second case cannot pass on what the first one left.
        s->exitStatus = s->exitRequested = 0;
        testing::internal::CaptureStderr();
        EXPECT_LT(startFromCommandLine(c.name), 0);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
        EXPECT_EQ(s->exitStatus, 70);
        EXPECT_EQ(s->exitRequested, 1);
    }
}

TEST_F(ScriptCommandLine, AScriptStartedOtherwiseShowsItsFaultInABox) {
    // Queued before the start, since the fault is found during loading and the box opens inside
    // that call.
    plat::harness::answerNextMessageBox(plat::id::ok);
    EXPECT_LT(ScriptRun(kScriptStart, s, 0, writeFile("bad.osp", "SET A = 1\nWHILE 1").c_str()), 0);
    EXPECT_NE(std::strstr(plat::harness::lastMessageBoxText(), "bad.osp, line 2: Unbalanced WHILE/WEND Statements"),
              nullptr);
    EXPECT_EQ(s->exitRequested, 0);
}

} // namespace
