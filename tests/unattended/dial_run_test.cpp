// Unattended runs that dial: a script's DIAL of a directory entry through the built-in
// modem to a host the test plays, the entry's logon script, HANGUP and local mode again;
// redials of a refused host with the preferences' count and pause.
#include "test_directory.h"
#include "test_host.h"
#include "tests/support/loopback_listener.h"
#include "tests/support/silent_host.h"
#include "unattended_run.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

class DialRun : public ProgramRun {
protected:
    // The preferences: redials, dial time-out and pause, the directory file; quick hang-up
    // and no Exit dialog.
    void writePreferences(int redials, int timeoutSeconds, int pauseSeconds) {
        std::ofstream(m_home + "/OSTRA.INI", std::ios::binary)
            << "[Ostrapine]\nPreferences=" << redials << "," << timeoutSeconds << "," << pauseSeconds
            << ",1,1,1,1,1,1,~test.dr1~,0,1,1,1\n";
    }
    void writeDirectory(const std::vector<TestEntry>& entries) { WriteTestDirectory(m_home + "/test.dr1", entries); }

    static std::string hostAt(int port) { return "127.0.0.1:" + std::to_string(port); }
};

// A loopback port nothing listens on: a call to it is refused.
int refusingPort() {
    TestHost probe("", "", "/dev/null");
    return probe.port(); // the host is gone when probe is
}

// The seconds of the port operations (write, read) whose bytes hold text, from the
// program's trace file as ostra-trace lists it.
std::vector<double> traceTimes(const std::string& traceFile, const std::string& kind, const std::string& text) {
    std::vector<double> times;
    FILE* pipe = popen((std::string(OSTRA_BINARY_DIR) + "/ostra-trace " + traceFile).c_str(), "r");
    if (!pipe) return times;
    char line[512];
    while (std::fgets(line, sizeof line, pipe)) {
        std::istringstream fields(line);
        double at = 0;
        std::string operation;
        if (fields >> at >> operation && operation == kind && std::string(line).find(text) != std::string::npos)
            times.push_back(at);
    }
    pclose(pipe);
    return times;
}

std::string exitUnless(const std::string& condition, int code) {
    return "IF " + condition + " THEN\nELSE\nEXIT " + std::to_string(code) + "\nENDIF\n";
}

TEST_F(DialRun, DialOfAnEntryConnectsRunsItsLogonScriptAndHangUpBringsLocalModeBack) {
    TestHost host("Welcome, who are you?\r\n", "Logged on as guest\r\n", m_home + "/host-got");
    ASSERT_TRUE(host.listening());
    writePreferences(0, 20, 0);
    writeDirectory({{"Other Board", "127.0.0.1:1", ""}, {"Test Board", hostAt(host.port()), "LOGON.OSP"}});
    writeScript("LOGON.OSP",
                "WAITFOR \"who are you?\", 10\n"
                "IF SUCCESS = 1 THEN\nTRANSMIT \"guest^M\"\nELSE\nTRANSMIT \"missed the greeting^M\"\nENDIF\n");
    const std::string script = "DIAL \"Test Board\"\n" + exitUnless("SUCCESS = 1", 2) +
        exitUnless("CONNECTED() = 1", 3) + "WAITFOR \"Logged on as guest\", 10\n" + exitUnless("SUCCESS = 1", 4) +
        "HANGUP\n" + exitUnless("CONNECTED() = 0", 5) +
        "TRANSMIT \"AT^M\"\n"
        "WAITFOR \"OK\", 10\n" +
        exitUnless("SUCCESS = 1", 6) + "EXIT 0\n";
    const Outcome r = run(writeScript("dial.osp", script),
                          {{"OSTRA_SNAPSHOT", m_home + "/shot.png"}, {"OSTRA_SNAPSHOT_EVERY_MS", "200"}});
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(host.got(), "guest\r");
    // The window tree as the program last drew it: the main window's title names the entry.
    const std::string tree = FileText(m_home + "/shot.txt");
    EXPECT_NE(tree.substr(0, tree.find('\n')).find(" text=\"Ostrapine - [Test Board]\""), std::string::npos)
        << tree.substr(0, 200);
}

// A refused call is BUSY; the dial is tried redialCount more times, pauseSeconds + 1 apart
// (the pause reads and discards what arrives), and DIAL ends without a connection.
TEST_F(DialRun, ARefusedHostIsBusyAndRedialledWithThePreferencesCountAndPause) {
    struct Case {
        int redials, pauseSeconds;
    };
    for (const Case c : {Case{0, 0}, Case{2, 1}}) {
        SCOPED_TRACE("redials " + std::to_string(c.redials) + ", pause " + std::to_string(c.pauseSeconds));
        SetUp();
        writePreferences(c.redials, 20, c.pauseSeconds);
        writeDirectory({{"Test Board", hostAt(refusingPort()), ""}});
        const std::string script = "DIAL \"Test Board\"\n"
                                   "EXIT 10 + SUCCESS\n";
        const Outcome r = run(writeScript("busy.osp", script), {}, {"*"});
        EXPECT_EQ(r.status, 10) << r.errors;
        const std::vector<double> dials = traceTimes(m_home + "/TRACE.FLE", "write", "|ATDT");
        ASSERT_EQ(dials.size(), size_t(c.redials + 1));
        EXPECT_EQ(traceTimes(m_home + "/TRACE.FLE", "read", "BUSY").size(), dials.size());
        for (size_t i = 1; i < dials.size(); ++i) EXPECT_GE(dials[i] - dials[i - 1], c.pauseSeconds + 1 - 0.01);
    }
}

} // namespace

namespace {

// A caller of the modem's listen address: it calls once told to, says its line, and stays
// on the line until the program hangs up.
class Caller {
public:
    explicit Caller(int port) : m_port(port) {}
    ~Caller() {
        if (m_fd >= 0) close(m_fd);
    }
    bool call(const std::string& line) {
        m_fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(uint16_t(m_port));
        if (m_fd < 0 || connect(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) return false;
        return write(m_fd, line.data(), line.size()) == ssize_t(line.size());
    }

private:
    int m_port;
    int m_fd = -1;
};

bool waitForFile(const std::string& path, int ms) {
    for (int waited = 0; waited < ms; waited += 50) {
        if (access(path.c_str(), F_OK) == 0) return true;
        usleep(50000);
    }
    return false;
}

class AnswerRun : public DialRun {
protected:
    void writeAnswerSettings(int rings) {
        writePreferences(0, 20, 0);
        std::ofstream(m_home + "/OSTRA.INI", std::ios::app) << "AnswerCnt=" << rings << "\n";
    }
};

// The call rings the configured number of times, is answered, and what the caller says
// reaches the script's wait.
TEST_F(AnswerRun, ACallToTheListenAddressIsAnsweredAfterTheRingsAndItsBytesArrive) {
    const int listenPort = refusingPort();
    writeAnswerSettings(2);
    const std::string script = "LOG OPEN \"ready.log\"\n"
                               "ANSWER 30\n" +
        exitUnless("SUCCESS = 1", 2) + "WAITFOR \"hello from the caller\", 10\n" + exitUnless("SUCCESS = 1", 3) +
        "HANGUP\n"
        "EXIT 0\n";
    runprog::Child child = runprog::start(
        m_home,
        {{"OSTRA_MODEM_PROTOCOL", "raw"}, {"OSTRA_MODEM_LISTEN", std::to_string(listenPort)}, {"XDG_RUNTIME_DIR", ""}},
        {"*", "-s" + writeScript("answer.osp", script)}, m_home + "/stderr.txt");
    ASSERT_TRUE(waitForFile(m_home + "/ready.log", 10000));
    sleep(3); // the modem is set to answer meanwhile
    Caller caller(listenPort);
    ASSERT_TRUE(caller.call("hello from the caller\r\n"));
    EXPECT_EQ(runprog::wait(child, kRunLimitMs), 0) << FileText(m_home + "/stderr.txt");
    const std::string trace = m_home + "/TRACE.FLE";
    const std::vector<double> rings = traceTimes(trace, "read", "RING");
    const std::vector<double> connects = traceTimes(trace, "read", "CONNECT");
    ASSERT_EQ(connects.size(), 1u);
    ASSERT_EQ(rings.size(), 2u);
    EXPECT_GE(connects[0], rings[1]);
}

// Nobody calls: the wait ends after its seconds with no connection, and local mode answers.
TEST_F(AnswerRun, AnAnswerWaitWithNoCallerEndsAfterItsSeconds) {
    writeAnswerSettings(1);
    const std::string script = "ANSWER 2\n" + exitUnless("SUCCESS = 0", 2) + exitUnless("CONNECTED() = 0", 3) +
        "TRANSMIT \"AT^M\"\n"
        "WAITFOR \"OK\", 10\n" +
        exitUnless("SUCCESS = 1", 4) + "EXIT 0\n";
    const Outcome r =
        run(writeScript("noanswer.osp", script), {{"OSTRA_MODEM_LISTEN", std::to_string(refusingPort())}});
    EXPECT_EQ(r.status, 0) << r.errors;
}

} // namespace

namespace {

// A host that takes every call and hangs up at once.
class HangingUpHost {
public:
    HangingUpHost() {
        const int listener = ListenOnLoopback(m_port);
        if (listener < 0) return;
        m_pid = fork();
        if (m_pid == 0) {
            for (;;) {
                const int call = accept(listener, nullptr, nullptr);
                if (call < 0) _exit(1);
                close(call);
            }
        }
        close(listener);
    }
    ~HangingUpHost() {
        if (m_pid <= 0) return;
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
    HangingUpHost(const HangingUpHost&) = delete;
    HangingUpHost& operator=(const HangingUpHost&) = delete;
    int port() const { return m_port; }

private:
    pid_t m_pid = -1;
    int m_port = 0;
};

// The call is made and dropped at once: the modem says NO CARRIER, the call's session ends
// and the script goes on in local mode.
TEST_F(DialRun, AHostThatHangsUpAtOnceEndsTheCallAndTheScriptGoesOn) {
    HangingUpHost host;
    writePreferences(0, 20, 0);
    writeDirectory({{"Test Board", hostAt(host.port()), ""}});
    const std::string script = "DIAL \"Test Board\"\n"
                               "PAUSE 8\n"
                               "TRANSMIT \"AT^M\"\n"
                               "WAITFOR \"OK\", 10\n" +
        exitUnless("SUCCESS = 1", 2) + "EXIT 10 + CONNECTED()\n";
    const Outcome r = run(writeScript("drop.osp", script), {}, {"*"});
    EXPECT_EQ(r.status, 10) << r.errors;
    EXPECT_EQ(traceTimes(m_home + "/TRACE.FLE", "read", "NO CARRIER").size(), 1u);
}

// A host that never answers: the modem gives up after the dial time-out with NO ANSWER.
TEST_F(DialRun, AHostThatNeverAnswersGivesNoAnswerAfterTheDialTimeOut) {
    SilentHost host;
    writePreferences(0, 3, 0);
    writeDirectory({{"Test Board", hostAt(host.port()), ""}});
    const Outcome r = run(writeScript("silent.osp", "DIAL \"Test Board\"\nEXIT 10 + SUCCESS\n"), {}, {"*"});
    EXPECT_EQ(r.status, 10) << r.errors;
    EXPECT_EQ(traceTimes(m_home + "/TRACE.FLE", "read", "NO ANSWER").size(), 1u);
}

// A DIAL of a title the directory does not hold stops the script with the dialing error.
TEST_F(DialRun, ADialOfAnUnknownTitleIsADialingError) {
    writePreferences(0, 20, 0);
    writeDirectory({{"Test Board", "127.0.0.1:1", ""}});
    const std::string path = writeScript("unknown.osp", "DIAL \"No Such Board\"\nEXIT 0\n");
    const Outcome r = run(path);
    EXPECT_EQ(r.status, kScriptFailed);
    EXPECT_EQ(r.errors, "ostra: " + path + ", line 1: Dialing Error\n");
}

} // namespace

namespace {

// A modem that rings without end and never connects: the answer wait still ends after
// its seconds, and the script goes on in local mode.
TEST_F(AnswerRun, ARingFloodNeverConnectsAndTheAnswerWaitEndsAfterItsSeconds) {
    writeAnswerSettings(2);
    const std::string modem =
        "exec:" + std::string(OSTRA_BINARY_DIR) + "/scripted-modem --flood '\\r\\nRING\\r\\n' '*=>\\r\\nOK\\r\\n'";
    const std::string script = "ANSWER 3\n" + exitUnless("SUCCESS = 0", 2) +
        "TRANSMIT \"AT^M\"\n"
        "WAITFOR \"OK\", 10\n" +
        exitUnless("SUCCESS = 1", 3) + "EXIT 0\n";
    const auto begun = std::chrono::steady_clock::now();
    const Outcome r = run(writeScript("flood.osp", script), {{"OSTRA_COM1", modem}});
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(20));
}

} // namespace

namespace {

// The entry's port cannot be opened: the error is said, the program stays offline, and the
// script goes on without a connection instead of waiting for ever.
TEST_F(DialRun, AnEntryWhosePortCannotOpenEndsTheDialAndTheScriptGoesOn) {
    writePreferences(0, 20, 0);
    writeDirectory({{"Test Board", "127.0.0.1:1", ""}});
    std::fstream file(m_home + "/test.dr1", std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(88); // the entry's port index: COM2
    file.put(1);
    file.close();
    const std::string script = "DIAL \"Test Board\"\n"
                               "EXIT 10 + SUCCESS + CONNECTED()\n";
    const Outcome r = run(writeScript("noport.osp", script), {{"OSTRA_COM2", m_home + "/no-such-device"}});
    EXPECT_EQ(r.status, 10) << r.errors;
    EXPECT_NE(r.errors.find("Hardware Not Present"), std::string::npos) << r.errors;
}

} // namespace

namespace {

// DIAL "" dials the current entry as the configuration file holds it.
TEST_F(DialRun, ADialOfNoTitleDialsTheCurrentEntry) {
    TestHost host("Current entry's host\r\n", "", m_home + "/host-got");
    ASSERT_TRUE(host.listening());
    writePreferences(0, 20, 0);
    std::ofstream(m_home + "/OSTRA.INI", std::ios::app)
        << "Session=~Current Board~,~" << hostAt(host.port()) << "~,0,~~,1,0,0,1,0\n";
    const std::string script = "DIAL \"\"\n" + exitUnless("SUCCESS = 1", 2) + "WAITFOR \"Current entry's host\", 10\n" +
        exitUnless("SUCCESS = 1", 3) + "EXIT 0\n";
    const Outcome r = run(writeScript("current.osp", script));
    EXPECT_EQ(r.status, 0) << r.errors;
}

} // namespace
