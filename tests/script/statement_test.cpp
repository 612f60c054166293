// Statements and control flow: each script runs to its end; the variables named are checked.
#include "script_session.h"

#include "platform/messages.h"
#include "platform/msgbox.h"
#include "platform/window.h"

#include <cstdio>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// One script and the values it must leave, written as valueOf() gives them: integers as decimal
// text and "?" for a variable never set. A null script stands for the text of hundredNestedIfs().
struct Case {
    const char* name;
    const char* script;
    std::vector<std::pair<const char*, const char*>> expected;
};

// After NEXT ends a loop, the variable keeps the last value used: 1 TO 5 leaves 5, not 6, and 10
// TO 1 STEP -3 runs with 10, 7, 4 and 1. In the GOTO case, K from 1 to 19 jumps back and starts
// the FOR again; at 20 the loop goes on to its second pass, which makes 21. The loops left by GOTO
// must not add passes of their own.
const Case kCases[] = {
    {"IF true", "SET A = 2\nIF A = 2 THEN\nSET B = 1\nELSE\nSET B = 2\nENDIF", {{"B", "1"}}},
    {"IF false", "SET A = 3\nIF A = 2 THEN\nSET B = 1\nELSE\nSET B = 2\nENDIF\nSET C = 9", {{"B", "2"}, {"C", "9"}}},
    {"IF without ELSE", "IF 0 THEN\nSET B = 1\nENDIF\nSET C = 1", {{"B", "?"}, {"C", "1"}}},
    {"nested IF",
     "SET A = 1\nIF A THEN\nIF A = 2 THEN\nSET B = 1\nELSE\nSET B = 2\nENDIF\nELSE\nSET B = 3\nENDIF",
     {{"B", "2"}}},
    {"WHILE", "SET I = 0\nSET T = 0\nWHILE I < 10\nSET I = I + 1\nSET T = T + I\nWEND", {{"T", "55"}}},
    {"WHILE never", "WHILE 0\nSET X = 1\nWEND\nSET Y = 1", {{"X", "?"}, {"Y", "1"}}},
    {"FOR", "SET T = 0\nFOR I = 1 TO 5\nSET T = T + I\nNEXT I", {{"T", "15"}, {"I", "5"}}},
    {"FOR STEP", "SET N = 0\nFOR I = 10 TO 1 STEP -3\nSET N = N + 1\nNEXT", {{"N", "4"}, {"I", "1"}}},
    {"FOR none", "FOR I = 5 TO 1\nSET X = 1\nNEXT\nSET Y = 1", {{"X", "?"}, {"Y", "1"}}},
    {"nested FOR", "SET N = 0\nFOR I = 1 TO 3\nFOR J = 1 TO 4\nSET N = N + 1\nNEXT J\nNEXT I", {{"N", "12"}}},
    {"GOTO back into a FOR",
     "SET K = 0\nagain:\nFOR I = 1 TO 2\nSET K = K + 1\nIF K < 20 THEN\nGOTO again\nENDIF\nNEXT",
     {{"K", "21"}}},
    {"GOSUB", "SET A = 0\nGOSUB add\nGOSUB add\nEXIT\nadd:\nSET A = A + 1\nRETURN", {{"A", "2"}}},
    {"GOTO loop", "SET N = 0\nagain:\nSET N = N + 1\nIF N < 5 THEN\nGOTO again\nENDIF", {{"N", "5"}}},
    {"EXIT", "SET A = 1\nEXIT\nSET A = 2", {{"A", "1"}}},
    {"case and comments", "set a = 1 ; a comment\n\n  Set B$ = \"x\" ;\n; only a comment", {{"A", "1"}, {"B$", "x"}}},
    {"CRLF lines", "SET A = 1\r\nSET B = A + 1\r\n", {{"B", "2"}}},
    {"string variables", "SET A$ = \"ab\"\nSET A$ = A$ + A$\nSET L = LEN(A$)", {{"A$", "abab"}, {"L", "4"}}},
    {"100 nested IFs", nullptr, {{"D", "100"}}},
};

// D is raised once on entering each level, so it reaches 100 only if all the levels are open at
// the same time.
std::string hundredNestedIfs() {
    std::string text = "SET D = 0\n";
    for (int i = 0; i < 100; ++i) text += "IF 1 THEN\nSET D = D + 1\n";
    for (int i = 0; i < 100; ++i) text += "ENDIF\n";
    return text;
}

// Adds nothing to the base; it gives these tests a suite name of their own.
class ScriptStatement : public ScriptSession {};

TEST_F(ScriptStatement, EachScriptLeavesItsVariables) {
    for (const Case& c : kCases) {
        // The trace puts the case's name into a failure message, as the assertions below are
        // shared by all the cases.
        SCOPED_TRACE(c.name);
        auto runner = load(c.script ? c.script : hundredNestedIfs());
        // A script that does not finish within the default 100 steps ends the whole test here, so
        // the cases after it are not tried.
        ASSERT_TRUE(runToEnd(*runner));
        for (const auto& [name, value] : c.expected) EXPECT_EQ(valueOf(*runner, name), value) << name;
    }
}

TEST_F(ScriptStatement, DisplayShowsTextInTheTerminal) {
    // DISPLAY adds no line end of its own, so the two texts share a row. The ^M^J in the second
    // moves 42 to the start of the next row.
    auto runner = load("DISPLAY \"Hello\"\nDISPLAY \" world^M^J\" + STR$(42)");
    ASSERT_TRUE(runToEnd(*runner));
    EXPECT_EQ(screen().rfind("Hello world ", 0), 0u) << screen();
    EXPECT_NE(screen().find("\n42"), std::string::npos);
}

TEST_F(ScriptStatement, SetEchoAndItsEnd) {
    // The PAUSE keeps the script alive after its first step, so the echo can be checked while it
    // is on and again after stop().
    auto runner = load("SET ECHO ON\nPAUSE 5");
    EXPECT_EQ(runner->step(s), kScriptWaiting);
    EXPECT_EQ(s->echoReceived, 1);
    runner->stop(s);
    EXPECT_EQ(s->echoReceived, 0);
    EXPECT_EQ(s->scriptTimer, -1);

    s->echoReceived = 1; // set by someone else: a script that does not touch it leaves it
    auto other = load("SET A = 1");
    ASSERT_TRUE(runToEnd(*other));
    other->stop(s);
    EXPECT_EQ(s->echoReceived, 1);
    s->echoReceived = 0;
}

TEST_F(ScriptStatement, SetPortChangesTheSessionsSettings) {
    // The session holds codes rather than the numbers in the text: COM3 is index 2, E is 2, 7 data
    // bits are 1 and 2 stop bits are 1.
    auto runner = load("SET PORT \"COM3:2400,E,7,2\"");
    ASSERT_TRUE(runToEnd(*runner));
    EXPECT_EQ(s->portSettings.portIndex, 2);
    EXPECT_EQ(s->portSettings.SpeedCode, 3); // 2400
    EXPECT_EQ(s->portSettings.parity, 2);
    EXPECT_EQ(s->portSettings.dataBits, 1);
    EXPECT_EQ(s->portSettings.stopBits, 1);
}

TEST_F(ScriptStatement, BeepBeeps) {
    // The count goes on across tests, so only the difference is checked.
    const unsigned before = plat::beepCount();
    auto runner = load("BEEP\nBEEP");
    ASSERT_TRUE(runToEnd(*runner));
    EXPECT_EQ(plat::beepCount(), before + 2);
}

TEST_F(ScriptStatement, RunStartsAProgram) {
    const std::string marker = writeFile("marker", "");
    // writeFile() serves only to get a path. The file is removed so that finding it later proves
    // touch ran.
    std::remove(marker.c_str());
    // SUCCESS is copied after each RUN, before the next one sets it again.
    auto runner = load("RUN \"touch " + marker + "\"\nSET A = SUCCESS\nRUN \"no-such-program-here\"\nSET B = SUCCESS");
    ASSERT_TRUE(runToEnd(*runner));
    EXPECT_EQ(valueOf(*runner, "A"), "1");
    EXPECT_EQ(valueOf(*runner, "B"), "0");
    FILE* f = nullptr;
    // RUN does not wait for the program to end, so the marker is looked for up to 200 times, 10 ms
    // apart, about two seconds in all.
    for (int i = 0; i < 200 && !(f = std::fopen(marker.c_str(), "r")); ++i) usleep(10000);
    EXPECT_NE(f, nullptr) << "the program did not run";
    if (f) std::fclose(f);
}

// The window procedure is a plain function with no test object at hand, so it leaves the commands
// here.
std::vector<unsigned> g_commands;

// Notes the command numbers and passes every message on, so the window otherwise behaves as a
// default one.
plat::LResult commandRecorder(plat::Hwnd hwnd, uint16_t message, plat::WParam wParam, plat::LParam lParam) {
    if (message == plat::wm::command) g_commands.push_back(unsigned(wParam));
    return plat::defWindowProc(hwnd, message, wParam, lParam);
}

// CLEAR asks the main window for its Clear Buffer command at once, so what the script
// shows next is not cleared.
TEST_F(ScriptStatement, ClearIsTheClearBufferCommand) {
    // Static, so the class is registered once in the process even when the test is repeated.
    static const bool registered = plat::registerClass(plat::WindowClass{"ScriptTestMain", commandRecorder});
    ASSERT_TRUE(registered);
    s->mainWindow = plat::createWindow("ScriptTestMain", "main", plat::ws::overlappedWindow, 0, 0, 100, 100,
                                       plat::Hwnd::None, 0, plat::HInstance{1});
    // Emptied after the window is made, so only commands that come from the script are compared.
    g_commands.clear();
    auto runner = load("CLEAR\nSET A = 1");
    // The test pumps no messages between this step and the check, so the command must have been
    // delivered within the step, and exactly once.
    EXPECT_EQ(runner->step(s), kScriptFinished);
    EXPECT_EQ(g_commands, std::vector<unsigned>{1522});
    plat::destroyWindow(s->mainWindow);
    // Keeps the session from holding the handle of a destroyed window while TearDown pumps
    // messages.
    s->mainWindow = plat::Hwnd::None;
}

} // namespace
