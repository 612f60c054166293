// Unattended runs of the real program: `ostra -sJOB.osp` with no display, its exit status
// the script's EXIT code, talking through the built-in modem to a host the test plays, and
// every script that cannot run ending with its message on standard error and status 70.
#include "test_host.h"
#include "unattended_run.h"

#include <string>

namespace {

class UnattendedRun : public ProgramRun {
protected:
    static std::string dialTo(const TestHost& host) {
        return "TRANSMIT \"ATDT127.0.0.1:" + std::to_string(host.port()) +
            "^M\"\n"
            "WAITFOR \"CONNECT\", 10\n"
            "IF SUCCESS = 0 THEN\n"
            "EXIT 2\n"
            "ENDIF\n";
    }
};

TEST_F(UnattendedRun, AScriptTalksToAHostThroughTheModemAndEndsWithItsExitCode) {
    TestHost host("Welcome to the test host\r\n", "You said it\r\n", m_home + "/host-got");
    ASSERT_TRUE(host.listening());
    const std::string script = dialTo(host) +
        "WAITFOR \"Welcome to the test host\", 10\n"
        "IF SUCCESS = 0 THEN\n"
        "EXIT 3\n"
        "ENDIF\n"
        "TRANSMIT \"hello, host: 1 2 3 ~!^M\"\n"
        "WAITFOR \"You said it\", 10\n"
        "IF SUCCESS = 0 THEN\n"
        "EXIT 4\n"
        "ENDIF\n"
        "EXIT 0\n";
    const Outcome r = run(writeScript("talk.osp", script));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(host.got(), "hello, host: 1 2 3 ~!\r");
    EXPECT_EQ(r.errors, "");
}

TEST_F(UnattendedRun, AHostThatNeverAnswersEndsWithTheTimeOutsCode) {
    TestHost host("", "", m_home + "/host-got");
    ASSERT_TRUE(host.listening());
    const std::string script = dialTo(host) +
        "WAITFOR \"x\", 2\n"
        "IF SUCCESS = 0 THEN\n"
        "EXIT 4\n"
        "ENDIF\n"
        "EXIT 0\n";
    const Outcome r = run(writeScript("silent.osp", script));
    EXPECT_EQ(r.status, 4);
    EXPECT_EQ(r.errors, "");
}

// Binary junk with NULs and bytes of every value, the same on every run.
std::string junk() {
    std::string bytes;
    uint32_t x = 12345;
    for (int i = 0; i < 4096; ++i) {
        x = x * 1103515245u + 12345u;
        bytes += char(x >> 24);
    }
    return bytes;
}

std::string repeated(const std::string& line, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += line;
    return text;
}

TEST_F(UnattendedRun, AScriptThatCannotRunEndsWithItsMessageAndStatus70) {
    struct Case {
        std::string name;
        std::string text; // not written when empty: the script does not exist
        std::string message; // after "ostra: PATH"
    };
    const Case cases[] = {
        {"syntax.osp", "SET A = 1\nDISPLAY \"ok\"\nSET B = (A +\nEXIT 0\n", ", line 3: Invalid Expression"},
        {"missing.osp", "", ": Script file cannot be found."},
        {"junk.osp", junk(), ", line 1: Undefined Element Detected"},
        {"deep.osp", repeated("WHILE 1\n", 100) + repeated("WEND\n", 100), ", line 9: While Nested To Deep"},
        {"long.osp", "WAITFOR \"" + std::string(10240, 'x') + "\", 2\nEXIT 0\n", ", line 1: WaitFor Buffer OverFlow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = c.text.empty() ? m_home + "/" + c.name : writeScript(c.name, c.text);
        const Outcome r = run(path);
        EXPECT_EQ(r.status, kScriptFailed);
        EXPECT_EQ(r.errors, "ostra: " + path + c.message + "\n");
    }
}

// A loop with no wait still lets the program take its messages: the window's quit ends it.
TEST_F(UnattendedRun, AnEndlessLoopStillEndsWhenTheProgramIsToldToQuit) {
    const std::string path = writeScript("loop.osp", "SET N = 0\nagain:\nSET N = N + 1\nGOTO again\n");
    const Outcome r = run(path, {{"OSTRA_QUIT_AFTER_MS", "3000"}});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.errors, "");
}

// A first run asks for a port; nobody is there to answer, so the box says what it showed
// and takes the port it offered.
TEST_F(UnattendedRun, AFirstRunTakesThePortItOffersAndSaysSo) {
    m_home = runprog::makeHome(true);
    const Outcome r = run(writeScript("first.osp", "EXIT 5\n"));
    EXPECT_EQ(r.status, 5);
    EXPECT_EQ(r.errors, "ostra: Select Port...: Port, COM1, Line:, Devices: -> OK\n");
}

} // namespace
