// The exec kind through the driver: bash and other programs on the port's pseudo-terminal,
// as a user at the terminal meets them.

#include "line_helpers.h"
#include "port_helpers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

using namespace porttest;

namespace {

constexpr uint16_t kQueue = 16384;
constexpr int kPatienceMs = 20000; // for a busy machine; the programs answer within milliseconds
const std::string kPrompt = "ready$ ";

bool carrierOn(uint16_t* eventWord) {
    return (reinterpret_cast<uint8_t*>(eventWord)[plat::kModemStatusOffset] & plat::ms::rlsd) != 0;
}

class ExecTest : public ::testing::Test {
protected:
    void SetUp() override { plat::initToolkit(); }
    void TearDown() override { plat::closeComm(m_id); }

    int16_t open(const std::string& command) {
        mapPort(3, "exec:" + command);
        m_id = plat::openComm("COM3", kQueue, kQueue);
        return m_id;
    }

    // bash as a user meets it, without start-up files and line editing (the terminal itself
    // echoes and edits), at its first prompt.
    void openBash() {
        setenv("PS1", kPrompt.c_str(), 1);
        ASSERT_EQ(open("bash --norc --noprofile --noediting"), 2) << plat::lastCommOpenError();
        ASSERT_NE(readPortUntil(m_id, kPrompt, kPatienceMs).find(kPrompt), std::string::npos);
    }

    // Types a line (Enter is CR, as the terminal sends it) and reads up to the next prompt.
    std::string run(const std::string& line) {
        writePort(m_id, line + "\r");
        return readPortUntil(m_id, kPrompt, kPatienceMs);
    }

    int16_t m_id = -1;
};

} // namespace

TEST_F(ExecTest, BashEchoesWhatIsTypedAndEndsItsLinesInCrLf) {
    openBash();
    // The quotes tell the echo of the line from the command's output.
    const std::string got = run("echo one'two'");
    EXPECT_NE(got.find("echo one'two'\r\n"), std::string::npos) << got;
    EXPECT_NE(got.find("\r\nonetwo\r\n" + kPrompt), std::string::npos) << got;
}

TEST_F(ExecTest, CtrlCInterruptsTheForegroundProgram) {
    openBash();
    // The program says it started once it is the foreground job (bash does not wait for a
    // job of its own to be under way before the next input).
    writePort(m_id, "sh -c 'echo started; exec sleep 30'\r");
    ASSERT_NE(readPortUntil(m_id, "started\r\n", kPatienceMs).find("started\r\n"), std::string::npos);
    writePort(m_id, "\x03");
    const std::string back = readPortUntil(m_id, kPrompt, kPatienceMs);
    ASSERT_NE(back.find(kPrompt), std::string::npos) << "the prompt is back long before sleep ends: " << back;
    const std::string status = run("echo status=$?");
    EXPECT_NE(status.find("status=130"), std::string::npos) << "ended by SIGINT: " << back << status;
}

TEST_F(ExecTest, TheProgramSeesTheTerminalsSizeAndItsChanges) {
    plat::setCommTerminal("ANSI", 30, 100);
    openBash();
    EXPECT_NE(run("stty size").find("\r\n30 100\r\n"), std::string::npos);
    plat::setCommTerminal("ANSI", 43, 132);
    EXPECT_NE(run("stty size").find("\r\n43 132\r\n"), std::string::npos);
    // The change reaches the program as SIGWINCH.
    writePort(m_id, "sh -c 'trap \"echo resized; exit\" WINCH; echo armed; while :; do sleep 0.1; done'\r");
    readPortUntil(m_id, "armed\r\n", kPatienceMs);
    plat::setCommTerminal("ANSI", 25, 80);
    EXPECT_NE(readPortUntil(m_id, "resized\r\n", kPatienceMs).find("resized\r\n"), std::string::npos);
}

TEST_F(ExecTest, TermNamesTheTerminalType) {
    const struct {
        const char* type;
        const char* term;
    } cases[] = {{"ANSI", "ansi"}, {"VT100", "vt100"}, {"DUMB", "dumb"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        plat::setCommTerminal(c.type, 24, 80);
        ASSERT_EQ(open("printenv TERM"), 2) << plat::lastCommOpenError();
        EXPECT_NE(readPortUntil(m_id, "\r\n", kPatienceMs).find(std::string(c.term) + "\r\n"), std::string::npos);
        plat::closeComm(m_id);
    }
}

TEST_F(ExecTest, TheProgramLeadsItsSessionOnTheTerminal) {
    // ps shows the session and the controlling terminal of the program itself.
    ASSERT_EQ(open("echo $$ $(ps -o sid= -o tty= -p $$)"), 2) << plat::lastCommOpenError();
    std::istringstream words(readPortUntil(m_id, "\r\n", kPatienceMs));
    std::string pid, session, tty;
    words >> pid >> session >> tty;
    EXPECT_EQ(session, pid);
    EXPECT_EQ(tty.rfind("pts/", 0), 0u) << tty;
}

TEST_F(ExecTest, AProgramThatCannotBeStartedFailsTheOpenWithTheReason) {
    EXPECT_EQ(open("no-such-program-here --help"), plat::ie::hardware);
    const std::string why = plat::lastCommOpenError();
    EXPECT_NE(why.find("cannot start no-such-program-here"), std::string::npos) << why;
    EXPECT_NE(why.find("No such file or directory"), std::string::npos) << why;
}

TEST_F(ExecTest, AProgramThatEndsAtOnceDropsTheLineAndIsWaitedFor) {
    ASSERT_EQ(open("echo $$; exit 3"), 2) << plat::lastCommOpenError();
    uint16_t* events = plat::setCommEventMask(m_id, plat::ev::rlsd);
    const pid_t pid = std::atoi(readPortUntil(m_id, "\r\n", kPatienceMs).c_str());
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(pumpUntil(
        [&] {
            plat::getCommError(m_id, nullptr);
            return !carrierOn(events);
        },
        kPatienceMs));
    EXPECT_EQ(plat::closeComm(m_id), 0);
    EXPECT_TRUE(pumpUntil([&] { return !processExists(pid); }, kPatienceMs)) << "no zombie stays";
}

TEST_F(ExecTest, AGroupThatIgnoresTheHangUpIsKilledAfterAShortGrace) {
    ASSERT_EQ(open("trap '' HUP; sleep 60 & echo group $$ $!; wait"), 2) << plat::lastCommOpenError();
    std::istringstream words(readPortUntil(m_id, "\r\n", kPatienceMs));
    std::string word;
    pid_t leader = 0, member = 0;
    words >> word >> leader >> member;
    ASSERT_EQ(word, "group");
    ASSERT_GT(leader, 0);
    ASSERT_GT(member, 0);

    EXPECT_EQ(plat::closeComm(m_id), 0);
    EXPECT_TRUE(processRunning(leader)) << "closing the port does not wait out the grace";
    EXPECT_TRUE(pumpUntil([&] { return !processExists(leader) && !processRunning(member); }, kPatienceMs));
}
