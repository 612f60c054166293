// The built-in modem driven over its AT interface, calling and called by test hosts on
// 127.0.0.1.

#include "port_helpers.h"
#include "tests/support/silent_host.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <unistd.h>

using namespace porttest;

namespace {

constexpr uint16_t kQueue = 16384;

// The event mask is set to 0 just to obtain the pointer to the event word, so each call also
// switches event reporting off. The port has to be open, because a closed one yields null.
bool carrierOn(int16_t id) {
    return (reinterpret_cast<uint8_t*>(plat::setCommEventMask(id, 0))[plat::kModemStatusOffset] & plat::ms::rlsd) != 0;
}

// A loopback port nothing listens on (a listener's ephemeral port, closed again).
int unusedLoopbackPort() {
    Listener probe;
    return probe.port();
}

class ModemTest : public ::testing::Test {
protected:
    // Tests that set these variables do not all remove them again, so each test starts by clearing
    // them.
    void SetUp() override {
        plat::initToolkit();
        unsetenv("OSTRA_MODEM_LISTEN");
        unsetenv("OSTRA_MODEM_PROTOCOL");
    }
    void TearDown() override { plat::closeComm(m_id); }

    // The id is kept even when the opening fails; it is then a negative error code, which the
    // tests compare themselves.
    int16_t openModem() {
        mapPort(1, "modem");
        m_id = plat::openComm("COM1", kQueue, kQueue);
        return m_id;
    }

    // Sends a command line and answers what came back up to the end of want.
    std::string command(const std::string& line, const std::string& want) {
        // The line goes out with a carriage return, and the text read back starts with the modem's
        // echo of it unless echo is off.
        writePort(m_id, line + "\r");
        return readPortUntil(m_id, want);
    }

    int16_t m_id = -1;
};

} // namespace

TEST_F(ModemTest, CommandsAnswerTheirResultWords) {
    ASSERT_EQ(openModem(), 0);
    struct Case {
        std::string line;
        std::string answer; // what the modem says after the echo
    };
    // The rows share one modem and build on each other: the third sets S7 to 30, which the fourth
    // reads back as three digits, "030". The fifth shows that lower case and spaces are accepted.
    // The plain AT at the end proves that the refused lines before it did no lasting harm.
    const Case cases[] = {
        {"ATZ", "\r\nOK\r\n"},
        {"AT&F", "\r\nOK\r\n"},
        {"ATE1V1Q0X4M1L2&C1&D2&K3S0=0S7=30", "\r\nOK\r\n"},
        {"ATS7?", "\r\n030\r\n\r\nOK\r\n"},
        {"at s0=2 s0?", "\r\n002\r\n\r\nOK\r\n"},
        {"ATG", "\r\nERROR\r\n"},
        {"ATS300=1", "\r\nERROR\r\n"},
        {"ATS0=999", "\r\nERROR\r\n"},
        {"ATS", "\r\nERROR\r\n"},
        {"AT&", "\r\nERROR\r\n"},
        {"AT\x01\xfe", "\r\nERROR\r\n"},
        {"AT99999999999999999999E", "\r\nERROR\r\n"},
        {"AT" + std::string(298, 'M'), "\r\nERROR\r\n"},
        {"ATO", "\r\nNO CARRIER\r\n"},
        {"ATA", "\r\nNO CARRIER\r\n"},
        {"ATDT5550100", "\r\nNO CARRIER\r\n"},
        {"AT", "\r\nOK\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // For ATZ this gives "ATZ\r\r\nOK\r\n": the echoed line with its own carriage return, then
        // the framed result. Comparing the whole text also shows that nothing was left over from
        // the row before.
        const std::string expected = c.line + "\r" + c.answer;
        EXPECT_EQ(command(c.line, c.answer), expected);
    }
}

// The carriage return (S3) ends a line even when the line feed (S4) or the backspace (S5)
// is set to the same character.
TEST_F(ModemTest, LineTerminatorWinsOverALineFeedOrBackspaceOfTheSameValue) {
    for (const char* reg : {"S4", "S5"}) {
        SCOPED_TRACE(reg);
        ASSERT_EQ(openModem(), 0);
        const std::string set = std::string("AT") + reg + "=13";
        // The search is for the word alone, so the test does not depend on the characters around
        // it, which may change with the register just set.
        EXPECT_NE(command(set, "OK").find("OK"), std::string::npos);
        const std::string query = std::string("AT") + reg + "?";
        // An answer can come only if the carriage return still ended the line. Taken as a line
        // feed or a backspace, it would leave the query waiting.
        const std::string got = command(query, "OK");
        EXPECT_NE(got.find("013"), std::string::npos) << got;
        EXPECT_NE(got.find("OK"), std::string::npos) << got;
        // The port has to be closed for the next round, since opening a port that is already open
        // is refused.
        plat::closeComm(m_id);
    }
}

TEST_F(ModemTest, NumericAndQuietResults) {
    ASSERT_EQ(openModem(), 0);
    // Echo is still on while this line is typed, so it comes back once more. The result already
    // follows V0: a digit and a carriage return, with no line feed.
    EXPECT_EQ(command("ATE0V0", "0\r"), "ATE0V0\r0\r");
    EXPECT_EQ(command("ATG", "4\r"), "4\r");
    writePort(m_id, "ATQ1\r");
    pumpUntil([] { return false; }, 200);
    // The text waited for does not come, so the read runs to its limit and returns whatever
    // arrived, which has to be nothing.
    EXPECT_EQ(readPortUntil(m_id, "never", 100), "");
}

TEST_F(ModemTest, DialsAHostCarriesDataAndHangsUpAfterTheEscape) {
    Listener host;
    ASSERT_EQ(openModem(), 0);
    EXPECT_FALSE(carrierOn(m_id));
    writePort(m_id, "ATDT127.0.0.1:" + std::to_string(host.port()) + "\r");
    TelnetPeer peer(host.accept());
    ASSERT_GE(peer.fd(), 0);
    // No speed has been set on the port, so the result names the default, 9600.
    EXPECT_NE(readPortUntil(m_id, "CONNECT 9600\r\n").find("CONNECT 9600\r\n"), std::string::npos);
    EXPECT_TRUE(carrierOn(m_id));

    std::vector<uint8_t> all = allByteValues();
    plat::writeComm(m_id, all.data(), 256);
    EXPECT_EQ(peer.receive(256), all);
    peer.send(all);
    EXPECT_EQ(readPort(m_id, 256), all);

    // The escape counts only after a second of silence on the line; 1100 ms leaves a margin over
    // it.
    pumpUntil([] { return false; }, 1100); // guard time before the escape
    writePort(m_id, "+++");
    // The limit is generous because a second silent second must pass after the three characters
    // before the modem answers. The exact comparison shows that they are not echoed.
    EXPECT_EQ(readPortUntil(m_id, "OK\r\n", 4000), "\r\nOK\r\n");
    EXPECT_TRUE(carrierOn(m_id)) << "the call is held in command mode";
    // The echo is back, which shows that the modem takes characters as commands again and not as
    // data for the call.
    EXPECT_EQ(command("ATH", "OK\r\n"), "ATH\r\r\nOK\r\n");
    EXPECT_FALSE(carrierOn(m_id));
}

TEST_F(ModemTest, FarSideHangingUpGivesNoCarrier) {
    Listener host;
    ASSERT_EQ(openModem(), 0);
    writePort(m_id, "ATD127.0.0.1:" + std::to_string(host.port()) + "\r");
    const int peer = host.accept();
    readPortUntil(m_id, "CONNECT");
    close(peer);
    EXPECT_NE(readPortUntil(m_id, "NO CARRIER").find("NO CARRIER"), std::string::npos);
    EXPECT_FALSE(carrierOn(m_id));
}

TEST_F(ModemTest, RefusedCallIsBusy) {
    ASSERT_EQ(openModem(), 0);
    int port;
    {
        // The listener closes at the end of this block, so nothing accepts on its port when the
        // modem dials and the call is refused.
        Listener closed; // a port that was just free
        port = closed.port();
    }
    const std::string got = command("ATDT127.0.0.1:" + std::to_string(port), "BUSY\r\n");
    EXPECT_NE(got.find("BUSY"), std::string::npos) << got;
}

TEST_F(ModemTest, DtrDropHangsUp) {
    Listener host;
    ASSERT_EQ(openModem(), 0);
    writePort(m_id, "ATD127.0.0.1:" + std::to_string(host.port()) + "\r");
    const int peer = host.accept();
    readPortUntil(m_id, "CONNECT");
    ASSERT_TRUE(carrierOn(m_id));
    // The far side stays connected until the end of the test, so the lost carrier can come only
    // from this drop of DTR.
    plat::escapeCommFunction(m_id, plat::escape::clrDtr);
    EXPECT_NE(readPortUntil(m_id, "NO CARRIER").find("NO CARRIER"), std::string::npos);
    EXPECT_FALSE(carrierOn(m_id));
    close(peer);
}

TEST_F(ModemTest, PhoneBookNumberCallsItsHost) {
    Listener host;
    // The variable's name carries the bare digits. The number dialled below has a space and a
    // hyphen, and both are dropped before the lookup: " 555-0100" becomes 5550100.
    setenv("OSTRA_PHONE_5550100", ("127.0.0.1:" + std::to_string(host.port())).c_str(), 1);
    ASSERT_EQ(openModem(), 0);
    writePort(m_id, "ATDT 555-0100\r");
    const int peer = host.accept();
    EXPECT_GE(peer, 0);
    EXPECT_NE(readPortUntil(m_id, "CONNECT").find("CONNECT"), std::string::npos);
    close(peer);
    // The entry is removed because another test dials the same number and expects NO CARRIER for
    // it.
    unsetenv("OSTRA_PHONE_5550100");
}

TEST_F(ModemTest, IncomingCallRingsAndIsAnsweredAfterS0Rings) {
    const int port = unusedLoopbackPort();
    // The port to listen on is set before the modem is opened, so that it is in place for the
    // caller.
    setenv("OSTRA_MODEM_LISTEN", std::to_string(port).c_str(), 1);
    ASSERT_EQ(openModem(), 0);
    // With S0 at 2 the modem answers by itself at the second ring; the exact text below has two
    // RINGs and no more.
    command("ATS0=2", "OK\r\n");
    TelnetPeer caller(connectLoopback(port));
    ASSERT_GE(caller.fd(), 0);
    // The modem pauses between rings, so this wait is longer than the defaults used elsewhere.
    const std::string got = readPortUntil(m_id, "CONNECT", 8000);
    EXPECT_EQ(got, "\r\nRING\r\n\r\nRING\r\n\r\nCONNECT 9600\r\n");
    EXPECT_TRUE(carrierOn(m_id));
    caller.send({'h', 'e', 'l', 'l', 'o'});
    EXPECT_EQ(readPortUntil(m_id, "hello"), "hello");
}

TEST_F(ModemTest, IncomingCallAnsweredByAta) {
    const int port = unusedLoopbackPort();
    setenv("OSTRA_MODEM_LISTEN", std::to_string(port).c_str(), 1);
    ASSERT_EQ(openModem(), 0);
    const int caller = connectLoopback(port);
    ASSERT_GE(caller, 0);
    // Waiting for the ring matters: ATA without a waiting call answers NO CARRIER.
    EXPECT_EQ(readPortUntil(m_id, "RING\r\n"), "\r\nRING\r\n");
    EXPECT_EQ(command("ATA", "CONNECT 9600\r\n"), "ATA\r\r\nCONNECT 9600\r\n");
    close(caller);
}

TEST_F(ModemTest, LineNoiseInCommandModeLeavesTheModemWorking) {
    ASSERT_EQ(openModem(), 0);
    // With echo off the noise is not sent back, so what the modem returns is its own answers.
    command("ATE0", "OK\r\n");
    // A fixed seed gives the same noise on every run, so a failure can be repeated.
    uint32_t seed = 12345;
    std::string noise;
    for (int i = 0; i < 20000; ++i) {
        seed = seed * 1103515245u + 12345u;
        // Bits 16 to 23 are taken because the low bits of such a generator repeat after a short
        // cycle.
        const char c = char(seed >> 16);
        noise += (c == 'A' || c == 'a') ? '#' : c; // no command line can start: nothing is dialled
    }
    // Five pieces of 4000 bytes each stay well below the 16384-byte queue, and the answers are
    // read away after each so that they do not pile up.
    for (size_t at = 0; at < noise.size(); at += 4000) {
        writePort(m_id, noise.substr(at, 4000));
        readPortUntil(m_id, "never", 20); // whatever it answers
    }
    readPortUntil(m_id, "never", 200);
    // The leading carriage return ends whatever unfinished line the noise left, so the command
    // after it starts on a fresh one.
    writePort(m_id, "\rATE0Z\r");
    EXPECT_NE(readPortUntil(m_id, "OK\r\n").find("OK\r\n"), std::string::npos);
}

// Raw TCP calls (ports.ini: [modem] protocol=raw), placed and answered: every byte value passes both ways untouched and the
// modem sends nothing of its own on connect.
TEST_F(ModemTest, RawProtocolCallsPassEveryByteAndSendNothingOnConnect) {
    // Both directions are tried because the protocol has to hold for a call the modem places and
    // for one it answers.
    for (const bool answered : {false, true}) {
        SCOPED_TRACE(answered ? "answered" : "placed");
        const int listenPort = unusedLoopbackPort();
        setenv("OSTRA_MODEM_LISTEN", std::to_string(listenPort).c_str(), 1);
        {
            // The file is complete once this block ends, before openModem. SetUp has removed
            // OSTRA_MODEM_PROTOCOL, so the protocol comes from the file.
            std::ofstream ports(std::string(std::getenv("OSTRA_HOME")) + "/ports.ini");
            ports << "[modem]\nprotocol=raw\n";
        }
        Listener host;
        ASSERT_EQ(openModem(), 0);
        int peer = -1;
        if (answered) {
            peer = connectLoopback(listenPort);
            readPortUntil(m_id, "RING");
            command("ATA", "CONNECT");
        } else {
            writePort(m_id, "ATD127.0.0.1:" + std::to_string(host.port()) + "\r");
            peer = host.accept();
            // Reading to the end of the result line keeps its tail out of the data compared
            // further down.
            readPortUntil(m_id, "CONNECT 9600\r\n");
        }
        ASSERT_GE(peer, 0);
        const std::vector<uint8_t> all = allByteValues();
        plat::writeComm(m_id, all.data(), 256);
        // A telnet negotiation sent on connect would stand ahead of the data and break this
        // comparison.
        EXPECT_EQ(readFd(peer, 256), all) << "the first bytes the far side sees are the data";
        ASSERT_EQ(write(peer, all.data(), all.size()), 256);
        EXPECT_EQ(readPort(m_id, 256), all);
        close(peer);
        plat::closeComm(m_id);
        // The file goes away here, so later tests open the modem with its default protocol.
        std::remove((std::string(std::getenv("OSTRA_HOME")) + "/ports.ini").c_str());
    }
}

TEST_F(ModemTest, UnknownProtocolRefusesToOpenWithTheReason) {
    setenv("OSTRA_MODEM_PROTOCOL", "ssh", 1);
    // Every valid id is zero or above, so a negative result is a failed opening. The reason text
    // has to name the accepted values.
    EXPECT_LT(openModem(), 0);
    EXPECT_NE(std::string(plat::lastCommOpenError()).find("telnet or raw"), std::string::npos);
}

// CONNECT names the speed the port is set to, as a modem reports its DTE rate.
TEST_F(ModemTest, ConnectGivesThePortsSpeed) {
    for (const char* speed : {"2400", "38400", "115200"}) {
        SCOPED_TRACE(speed);
        Listener host;
        ASSERT_EQ(openModem(), 0);
        uint8_t block[plat::dcb::size] = {};
        ASSERT_EQ(plat::buildCommDcb((std::string("COM1:") + speed + ",N,8,1").c_str(), block), 0);
        // The speed is set before dialling, since the result line reports the speed the port has
        // when the call connects.
        ASSERT_EQ(plat::setCommState(block), 0);
        writePort(m_id, "ATDT127.0.0.1:" + std::to_string(host.port()) + "\r");
        const int peer = host.accept();
        const std::string want = std::string("CONNECT ") + speed + "\r\n";
        EXPECT_NE(readPortUntil(m_id, want).find(want), std::string::npos);
        close(peer);
        plat::closeComm(m_id);
        // The port is already closed, so TearDown is given no id that was once valid.
        m_id = -1;
    }
}

// A host that never takes the call: after S7 seconds the modem gives up with NO ANSWER.
TEST_F(ModemTest, AHostThatNeverAnswersGivesNoAnswerAfterS7) {
    SilentHost host;
    ASSERT_EQ(openModem(), 0);
    command("ATS7=1", "OK\r\n");
    // The time is taken before the number is sent, so the measured span covers the whole wait for
    // an answer.
    const auto begun = std::chrono::steady_clock::now();
    const std::string got = command("ATDT127.0.0.1:" + std::to_string(host.port()), "NO ANSWER\r\n");
    EXPECT_NE(got.find("NO ANSWER"), std::string::npos) << got;
    // S7 is one second; the bound of 900 ms allows for timer rounding while still telling a real
    // wait from an immediate refusal.
    EXPECT_GE(std::chrono::steady_clock::now() - begun, std::chrono::milliseconds(900));
    EXPECT_FALSE(carrierOn(m_id));
}
