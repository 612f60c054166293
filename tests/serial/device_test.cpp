// The device kind on a real tty line: one end of a socat pseudo-terminal pair, the other end
// standing for the far side of a cable.

#include "line_helpers.h"
#include "port_helpers.h"

#include <gtest/gtest.h>

#include <asm/termbits.h>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace porttest;

namespace {

constexpr uint16_t kQueue = 4096;

std::string realPath(const std::string& path) {
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) ? resolved : "";
}

void setFlags(uint8_t* block, uint16_t flags) {
    block[plat::dcb::flags] = uint8_t(flags);
    block[plat::dcb::flags + 1] = uint8_t(flags >> 8);
}

class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::initToolkit();
        ASSERT_TRUE(m_pair.ready()) << "socat did not set up the line pair";
        m_line = realPath(m_pair.first());
        ASSERT_FALSE(m_line.empty());
        mapPort(2, m_pair.first());
    }
    void TearDown() override { plat::closeComm(1); }

    SocatPair m_pair;
    std::string m_line; // the tty the port opens
};

} // namespace

TEST_F(DeviceTest, AnotherProgramOpensTheLineAfterThePortClosed) {
    if (geteuid() != 0) GTEST_SKIP() << "opening the line as another user needs root";
    ASSERT_EQ(chmod(m_line.c_str(), 0666), 0);
    const std::string otherProgram = asNobody("stty -F " + m_line);
    const int16_t id = plat::openComm("COM2", kQueue, kQueue);
    ASSERT_EQ(id, 1) << plat::lastCommOpenError();
    int status = 0;
    const std::string refused = commandOutput(otherProgram, &status);
    EXPECT_NE(status, 0) << "the open port keeps the line to itself: " << refused;

    ASSERT_EQ(plat::closeComm(id), 0);
    const std::string output = commandOutput(otherProgram, &status);
    EXPECT_EQ(status, 0) << output;
}

TEST_F(DeviceTest, TheLineCarriesTheControlBlocksSettings) {
    const int16_t id = plat::openComm("COM2", kQueue, kQueue);
    ASSERT_EQ(id, 1) << plat::lastCommOpenError();
    uint8_t block[plat::dcb::size] = {};
    ASSERT_EQ(plat::buildCommDcb("COM2:19200,E,7,1", block), 0);
    setFlags(block, plat::dcbFlag::binary | plat::dcbFlag::outX | plat::dcbFlag::inX);
    block[plat::dcb::xonChar] = 0x01;
    block[plat::dcb::xoffChar] = 0x02;
    ASSERT_EQ(plat::setCommState(block), 0);
    const std::string settings = commandOutput("stty -a -F " + m_line);
    EXPECT_NE(settings.find("speed 19200 baud"), std::string::npos) << settings;
    EXPECT_NE(settings.find(" ixon"), std::string::npos) << settings;
    EXPECT_NE(settings.find(" ixoff"), std::string::npos) << settings;
    EXPECT_NE(settings.find("start = ^A; stop = ^B;"), std::string::npos) << settings;

    // A speed without a standard constant is set as a number.
    ASSERT_EQ(plat::buildCommDcb("COM2:14400,N,8,1", block), 0);
    setFlags(block, plat::dcbFlag::binary);
    block[plat::dcb::xonChar] = block[plat::dcb::xoffChar] = 0;
    ASSERT_EQ(plat::setCommState(block), 0);
    termios2 line{};
    const int fd = open(m_line.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ioctl(fd, TCGETS2, &line), 0);
    close(fd);
    EXPECT_EQ(line.c_ospeed, 14400u);
    EXPECT_EQ(line.c_iflag & (IXON | IXOFF), 0u);
    EXPECT_EQ(line.c_cc[VSTART], 0x11) << "a block without its own characters: DC1 and DC3";
    EXPECT_EQ(line.c_cc[VSTOP], 0x13);
}

TEST_F(DeviceTest, BytesCrossTheCableBothWays) {
    const int16_t id = plat::openComm("COM2", kQueue, kQueue);
    ASSERT_EQ(id, 1) << plat::lastCommOpenError();
    const int far = open(m_pair.second().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(far, 0);
    const std::vector<uint8_t> all = allByteValues();
    plat::writeComm(id, all.data(), 256);
    EXPECT_EQ(readFd(far, 256, 20000), all);
    ASSERT_EQ(write(far, all.data(), 256), 256);
    EXPECT_EQ(readPort(id, 256, 20000), all);
    close(far);
}
