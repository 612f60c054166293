// The telnet port kind against a hostile server written here: option storms, a peer that
// never reads, overlong subnegotiations and urgent data in every packet.

#include "port_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace porttest;

namespace {

constexpr uint16_t kQueue = 16384;
constexpr uint8_t kIac = 255, kDo = 253, kWill = 251, kSb = 250, kSe = 240, kDm = 242;

using Bytes = std::vector<uint8_t>;

Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Writes all of bytes (blocking), the last byte urgent when asked.
void sendAll(int fd, const Bytes& bytes, bool lastUrgent = false) {
    size_t done = 0;
    const size_t plain = lastUrgent ? bytes.size() - 1 : bytes.size();
    while (done < plain) {
        const ssize_t n = send(fd, bytes.data() + done, plain - done, 0);
        ASSERT_GT(n, 0);
        done += size_t(n);
    }
    if (lastUrgent) {
        ASSERT_EQ(send(fd, &bytes.back(), 1, MSG_OOB), 1);
    }
}

// This process's resident memory in kB.
long residentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

class TelnetBadInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::initToolkit();
        mapPort(4, "telnet:127.0.0.1:" + std::to_string(m_host.port()));
        m_id = plat::openComm("COM4", kQueue, kQueue);
        ASSERT_EQ(m_id, 3) << plat::lastCommOpenError();
        m_peer = m_host.accept();
        ASSERT_GE(m_peer, 0);
    }
    void TearDown() override {
        plat::closeComm(m_id);
        if (m_peer >= 0) close(m_peer);
    }

    // All the data the port delivers until the text ends with end.
    std::string readUntilEnd(const std::string& end) {
        std::string got;
        pumpUntil(
            [&] {
                uint8_t buffer[4096];
                for (int16_t n; (n = plat::readComm(m_id, buffer, sizeof buffer)) > 0;)
                    got.append(reinterpret_cast<char*>(buffer), size_t(n));
                return got.size() >= end.size() && got.compare(got.size() - end.size(), end.size(), end) == 0;
            },
            30000);
        return got;
    }

    Listener m_host;
    int16_t m_id = -1;
    int m_peer = -1;
};

} // namespace

TEST_F(TelnetBadInputTest, AnOverlongSubnegotiationIsDroppedUpToItsEnd) {
    const Bytes megabyte(1024 * 1024, 'X');
    sendAll(m_peer, text("before ") + Bytes{kIac, kSb, 24} + megabyte + Bytes{kIac, kSe} + text("after\n"));
    const std::string got = readUntilEnd("after\n");
    EXPECT_TRUE(got == "before after\n") << got.size() << " bytes, " << std::count(got.begin(), got.end(), 'X')
                                         << " of them X";
    // One that never ends swallows the rest of the call, and nothing of it shows.
    sendAll(m_peer, Bytes{kIac, kSb, 31} + megabyte + text("lost\n"));
    close(m_peer);
    m_peer = -1;
    std::string rest;
    pumpUntil([&] {
        uint8_t buffer[4096];
        for (int16_t n; (n = plat::readComm(m_id, buffer, sizeof buffer)) > 0;)
            rest.append(reinterpret_cast<char*>(buffer), size_t(n));
        uint8_t status[plat::kCommStatusBytes];
        plat::getCommError(m_id, status);
        uint16_t* events = plat::setCommEventMask(m_id, 0);
        return (reinterpret_cast<uint8_t*>(events)[plat::kModemStatusOffset] & plat::ms::rlsd) == 0;
    });
    EXPECT_TRUE(rest.empty()) << rest.size() << " bytes leaked";
}

TEST_F(TelnetBadInputTest, UrgentDataInEveryPacketLeavesNoStrayByteAndNoHang) {
    struct Case {
        const char* name;
        Bytes packetEnd; // sent after each line, its last byte urgent
    };
    const Case cases[] = {
        {"a synch (IAC DM) after each line", {kIac, kDm}},
        {"urgent data without a data mark", {'!'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < 300; ++i) sendAll(m_peer, text("line " + std::to_string(i) + "\n") + c.packetEnd, true);
        sendAll(m_peer, text("END\n"));
        // Data before a mark is flushed as the standard says; what is delivered must be whole
        // lines of the text, and what follows the last mark must be there.
        const std::string got = readUntilEnd("END\n");
        ASSERT_GE(got.size(), 4u);
        for (size_t start = 0; start < got.size();) {
            const size_t end = got.find('\n', start);
            const std::string line = got.substr(start, end - start);
            EXPECT_TRUE(line == "END" || line.rfind("line ", 0) == 0) << line;
            EXPECT_EQ(line.find_first_not_of("lineEND 0123456789"), std::string::npos) << line;
            start = end + 1;
        }
    }
}

TEST_F(TelnetBadInputTest, ASynchFlushesTheDataBeforeItsMark) {
    sendAll(m_peer, text("flushed") + Bytes{kIac, kDm}, true);
    sendAll(m_peer, text("kept\n"));
    EXPECT_EQ(readUntilEnd("kept\n"), "kept\n");
}

TEST_F(TelnetBadInputTest, AnOptionStormFromAPeerThatNeverReadsKeepsMemoryBounded) {
    Bytes storm;
    for (int round = 0; round < 64; ++round)
        for (int option = 0; option < 256; ++option)
            storm.insert(storm.end(), {kIac, round % 2 ? kWill : kDo, uint8_t(option)});
    ASSERT_EQ(fcntl(m_peer, F_SETFL, O_NONBLOCK), 0);
    const long before = residentKb();
    const size_t budget = 64 * 1024 * 1024;
    size_t pushed = 0;
    int blockedRounds = 0; // rounds in a row in which the port took nothing of the storm
    while (pushed < budget && blockedRounds < 200) {
        const ssize_t n = send(m_peer, storm.data() + pushed % storm.size(), storm.size() - pushed % storm.size(), 0);
        if (n > 0) {
            pushed += size_t(n);
            blockedRounds = 0;
        } else {
            ++blockedRounds;
        }
        plat::processToolkitEvents(5);
        uint8_t status[plat::kCommStatusBytes];
        plat::getCommError(m_id, status);
    }
    EXPECT_LT(pushed, budget) << "the port went on reading while its replies piled up";
    EXPECT_LT(residentKb() - before, 32 * 1024);

    // Once the peer reads its replies the line works again, with no byte lost.
    const Bytes tail = Bytes(storm.begin() + long(pushed % storm.size()), storm.end()) + text("END\n");
    size_t tailSent = 0;
    std::string got;
    pumpUntil(
        [&] {
            Bytes replies;
            drainFd(m_peer, replies);
            if (tailSent < tail.size()) {
                const ssize_t n = send(m_peer, tail.data() + tailSent, tail.size() - tailSent, 0);
                if (n > 0) tailSent += size_t(n);
            }
            uint8_t buffer[4096];
            for (int16_t n; (n = plat::readComm(m_id, buffer, sizeof buffer)) > 0;)
                got.append(reinterpret_cast<char*>(buffer), size_t(n));
            return got.size() >= 4;
        },
        60000);
    EXPECT_EQ(got, "END\n");
}
