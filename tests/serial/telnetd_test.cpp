// The telnet port kind against a real server: inetutils telnetd on a loopback call,
// running a shell.

#include "port_helpers.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

using namespace porttest;

namespace {

constexpr const char* kTelnetd = "/usr/sbin/telnetd";
constexpr uint16_t kQueue = 32767;
constexpr int kShellTimeoutMs = 30000;

// telnetd serving one call on its standard input, as inetd starts it, with a plain shell
// in place of the login.
pid_t serveCall(int call) {
    const pid_t pid = fork();
    if (pid == 0) {
        // The accepted descriptor is close-on-exec, but dup2 makes copies without that flag, so
        // descriptors 0 and 1 survive the exec.
        dup2(call, 0);
        dup2(call, 1);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 2);
        execl(kTelnetd, kTelnetd, "-h", "-E", "/bin/bash --norc --noprofile", static_cast<char*>(nullptr));
        // Reached when exec fails. Unlike exit, _exit does not run the exit handlers or flush the
        // buffers copied from the test process.
        _exit(127);
    }
    // With a copy left open here, the connection would outlive the server and the port would not
    // see it end.
    close(call);
    return pid;
}

class TelnetdTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (access(kTelnetd, X_OK) != 0) GTEST_SKIP() << "telnetd is not installed (scripts/packages.txt)";
        plat::initToolkit();
        // The size must be known before the call is negotiated, as the first test expects the
        // shell to start with 30 rows and 100 columns.
        plat::setCommTerminal("VT100", 30, 100);
        mapPort(4, "telnet:127.0.0.1:" + std::to_string(m_host.port()));
        m_id = plat::openComm("COM4", kQueue, kQueue);
        ASSERT_EQ(m_id, 3) << plat::lastCommOpenError();
        const int call = m_host.accept();
        ASSERT_GE(call, 0);
        m_server = serveCall(call);
    }
    void TearDown() override {
        plat::closeComm(m_id);
        plat::setCommTerminal("ANSI", 24, 80);
        // TearDown also runs after a skip or a failed SetUp, when m_server is still -1, and kill
        // with -1 would signal every process this user may signal.
        if (m_server > 0) {
            kill(m_server, SIGTERM);
            waitpid(m_server, nullptr, 0);
        }
    }

    // Types a command line and reads until want appears in what comes back.
    std::string run(const std::string& line, const std::string& want) {
        writePort(m_id, line + "\r");
        return readPortUntil(m_id, want, kShellTimeoutMs);
    }

    Listener m_host;
    int16_t m_id = -1;
    pid_t m_server = -1;
};

} // namespace

TEST_F(TelnetdTest, TheShellEchoesAndLearnsTheTerminalSizeAndItsChanges) {
    // The wanted text must not occur in the echo of the command. The echo shows hi$((40+2)), so
    // hi42 can come from the shell's output alone; the other commands use the same trick.
    const std::string first = run("stty size; echo hi$((40+2))", "hi42");
    EXPECT_NE(first.find("echo hi$((40+2))"), std::string::npos) << "the server echoes what is typed";
    EXPECT_NE(first.find("30 100"), std::string::npos) << first;
    EXPECT_NE(run("echo $TERM-$((1+1))", "-2").find("vt100-2"), std::string::npos);

    plat::setCommTerminal("VT100", 40, 132);
    EXPECT_NE(run("stty size; echo size$((0+1))", "size1").find("40 132"), std::string::npos);
}

TEST_F(TelnetdTest, ACarriageReturnComesWithoutItsNul) {
    // A telnet sender puts a NUL after a bare carriage return, and the port has to remove it. The
    // typed line keeps B and Z apart, so its echo cannot pass for the output.
    const std::string got = run("printf 'A\\rB%s\\n' Z; echo done$((1+1))", "done2");
    EXPECT_NE(got.find("A\rBZ"), std::string::npos) << got;
    // The length is given because a plain C string would end at the NUL.
    EXPECT_EQ(got.find(std::string("\r\0", 2)), std::string::npos);
}

TEST_F(TelnetdTest, TenMegabytesBothWaysComeBackByteExact) {
    // The quotes keep READY out of the echo. Its bare line feed shows that raw mode is on, as the
    // terminal would otherwise send CR LF.
    run("stty raw -echo; echo RE\"\"ADY; cat", "READY\n");
    // A fixed seed gives the same bytes on every run.
    std::mt19937 random(7);
    std::vector<uint8_t> sent(10 * 1024 * 1024);
    for (uint8_t& b : sent) b = uint8_t(random());
    std::vector<uint8_t> got;
    size_t written = 0;
    const bool done = pumpUntil(
        [&] {
            // Writing and reading take turns because cat returns data while more is being sent;
            // writing everything first could fill the queues in both directions and stall.
            if (written < sent.size()) {
                const int16_t n = plat::writeComm(m_id, sent.data() + written,
                                                  int16_t(std::min<size_t>(16384, sent.size() - written)));
                // The port may take less than offered, so the offset moves by what it took. Taken
                // in full, 10485760 bytes are 640 pieces of 16384, a size that fits int16_t.
                if (n > 0) written += size_t(n);
            }
            uint8_t buffer[16384];
            for (int16_t n; (n = plat::readComm(m_id, buffer, sizeof buffer)) > 0;)
                got.insert(got.end(), buffer, buffer + n);
            return got.size() >= sent.size();
        },
        120000);
    ASSERT_TRUE(done) << "got " << got.size() << " of " << sent.size();
    // Compared as a bool, so that a mismatch does not print megabytes of bytes.
    EXPECT_TRUE(got == sent);
}
