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

// Follows links to the tty itself, since the pair's name may be a link. An empty string means the
// path could not be resolved.
std::string realPath(const std::string& path) {
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) ? resolved : "";
}

// Stores the flags low byte first: 0x0103 becomes 0x03 and then 0x01.
void setFlags(uint8_t* block, uint16_t flags) {
    block[plat::dcb::flags] = uint8_t(flags);
    block[plat::dcb::flags + 1] = uint8_t(flags >> 8);
}

// Puts COM2 on one end of a fresh pair for each test. Tests use m_line where the tty itself is
// meant, and m_pair.second() to play the far side.
class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::initToolkit();
        ASSERT_TRUE(m_pair.ready()) << "socat did not set up the line pair";
        m_line = realPath(m_pair.first());
        ASSERT_FALSE(m_line.empty());
        // Ports are mapped by number from 1, but openComm answers an id counted from 0, so COM2
        // opens as 1.
        mapPort(2, m_pair.first());
    }
    // Runs after a failed assertion too, so a test that stopped early does not leave COM2 open for
    // the next.
    void TearDown() override { plat::closeComm(1); }

    SocatPair m_pair;
    std::string m_line; // the tty the port opens
};

} // namespace

TEST_F(DeviceTest, AnotherProgramOpensTheLineAfterThePortClosed) {
    // Linux lets root open a tty that is marked exclusive, so the second program has to run as
    // another user, and only root can switch to one.
    if (geteuid() != 0) GTEST_SKIP() << "opening the line as another user needs root";
    // Everyone may open the line now, so a refusal below comes from the open port and not from the
    // file's permissions.
    ASSERT_EQ(chmod(m_line.c_str(), 0666), 0);
    const std::string otherProgram = asNobody("stty -F " + m_line);
    const int16_t id = plat::openComm("COM2", kQueue, kQueue);
    ASSERT_EQ(id, 1) << plat::lastCommOpenError();
    int status = 0;
    const std::string refused = commandOutput(otherProgram, &status);
    EXPECT_NE(status, 0) << "the open port keeps the line to itself: " << refused;

    ASSERT_EQ(plat::closeComm(id), 0);
    // The very same command as before; only the closing of the port lies between the two results.
    const std::string output = commandOutput(otherProgram, &status);
    EXPECT_EQ(status, 0) << output;
}

TEST_F(DeviceTest, TheLineCarriesTheControlBlocksSettings) {
    const int16_t id = plat::openComm("COM2", kQueue, kQueue);
    ASSERT_EQ(id, 1) << plat::lastCommOpenError();
    uint8_t block[plat::dcb::size] = {};
    ASSERT_EQ(plat::buildCommDcb("COM2:19200,E,7,1", block), 0);
    setFlags(block, plat::dcbFlag::binary | plat::dcbFlag::outX | plat::dcbFlag::inX);
    // Characters other than the usual pair, so the check shows that they come from the block. stty
    // prints 0x01 as ^A and 0x02 as ^B.
    block[plat::dcb::xonChar] = 0x01;
    block[plat::dcb::xoffChar] = 0x02;
    ASSERT_EQ(plat::setCommState(block), 0);
    const std::string settings = commandOutput("stty -a -F " + m_line);
    EXPECT_NE(settings.find("speed 19200 baud"), std::string::npos) << settings;
    // The space in front matters: stty writes a setting that is off as "-ixon", which would match
    // without it.
    EXPECT_NE(settings.find(" ixon"), std::string::npos) << settings;
    EXPECT_NE(settings.find(" ixoff"), std::string::npos) << settings;
    EXPECT_NE(settings.find("start = ^A; stop = ^B;"), std::string::npos) << settings;

    // A speed without a standard constant is set as a number.
    ASSERT_EQ(plat::buildCommDcb("COM2:14400,N,8,1", block), 0);
    // outX and inX are left out this time, so both kinds of flow control must be switched off
    // again.
    setFlags(block, plat::dcbFlag::binary);
    block[plat::dcb::xonChar] = block[plat::dcb::xoffChar] = 0;
    ASSERT_EQ(plat::setCommState(block), 0);
    // termios2 holds the speed as a plain number, so 14400 can be read back although it has no B
    // constant.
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
    // All 256 values include NUL, CR, LF and the flow control characters, so a translation or a
    // swallowed byte anywhere on the way would show.
    const std::vector<uint8_t> all = allByteValues();
    plat::writeComm(id, all.data(), 256);
    EXPECT_EQ(readFd(far, 256, 20000), all);
    // The far end is non-blocking, so the count is checked to be sure that the whole block was
    // taken.
    ASSERT_EQ(write(far, all.data(), 256), 256);
    EXPECT_EQ(readPort(id, 256, 20000), all);
    close(far);
}

namespace {

// A USB adapter's stable name, as udev publishes it, pointing at one end of a socat pair.
std::string makeByIdLink(const std::string& target) {
    const std::string dir = std::string(std::getenv("OSTRA_HOME")) + "/serial/by-id";
    commandOutput("mkdir -p '" + dir + "'");
    const std::string link = dir + "/usb-Ostra_Test_Adapter_A1B2C3-if00-port0";
    // symlink fails when the name exists, so a link left by an earlier run is removed first.
    unlink(link.c_str());
    EXPECT_EQ(symlink(target.c_str(), link.c_str()), 0);
    return link;
}

// Whether bytes cross between the port and the far end of the pair.
bool bytesCross(int16_t id, const std::string& farEnd) {
    const int far = open(farEnd.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (far < 0) return false;
    const std::vector<uint8_t> hello = {'h', 'i', '\r'};
    plat::writeComm(id, hello.data(), int16_t(hello.size()));
    const bool crossed = readFd(far, hello.size(), 20000) == hello;
    close(far);
    return crossed;
}

} // namespace

TEST(DeviceByName, AnUnplugIsACarrierLossAndThePlugBackOpensTheSameNameAgain) {
    plat::initToolkit();
    // Held by pointer, so the pair can be destroyed in the middle of the test while the port stays
    // open.
    auto adapter = std::make_unique<SocatPair>();
    ASSERT_TRUE(adapter->ready());
    const std::string byId = makeByIdLink(adapter->first());
    mapPort(2, byId);

    int16_t id = plat::openComm("COM2", kQueue, kQueue);
    ASSERT_EQ(id, 1) << plat::lastCommOpenError();
    // The port sets bits in the word this points to, so the test watches it instead of asking
    // again.
    uint16_t* events = plat::setCommEventMask(id, plat::ev::rlsd);
    EXPECT_TRUE(bytesCross(id, adapter->second()));
    // This quiet spell has to come before the unplug; otherwise a carrier change seen later might
    // not be due to it.
    EXPECT_FALSE(pumpUntil([&] { return (*events & plat::ev::rlsd) != 0; }, 600))
        << "a line without carrier detect (a three-wire cable) has no carrier changes while it is there";

    adapter.reset(); // unplugged: the far side of the line is gone
    EXPECT_TRUE(pumpUntil([&] { return (*events & plat::ev::rlsd) != 0; }))
        << "the unplug must show as a carrier change";
    // The port is closed by the test even though its line is gone, and COM2 can then be opened
    // afresh.
    plat::closeComm(id);

    // The by-id link is not made again. It still names the first pair's path, so the new pair has
    // to come up under that same path.
    adapter = std::make_unique<SocatPair>(); // plugged back in: the same name, a new line behind it
    ASSERT_TRUE(adapter->ready());
    id = plat::openComm("COM2", kQueue, kQueue);
    ASSERT_EQ(id, 1) << plat::lastCommOpenError();
    EXPECT_TRUE(bytesCross(id, adapter->second()));
    plat::closeComm(id);
}

TEST(DeviceByName, ANameThatCannotBeOpenedSaysWhatToDo) {
    plat::initToolkit();
    const std::string home = std::getenv("OSTRA_HOME");
    const std::string dangling = home + "/usb-unplugged";
    unlink(dangling.c_str());
    // The link itself exists but its target does not, which has to be told apart from a name that
    // is missing altogether.
    ASSERT_EQ(symlink("../../ttyUSB9", dangling.c_str()), 0);
    const struct {
        std::string mapping;
        std::string said;
    } cases[] = {
        {dangling, dangling + " points to ../../ttyUSB9, which is not there: is the device plugged in?"},
        {"/dev/null", "/dev/null is not a serial line"},
        {home + "/no-such-device", home + "/no-such-device: No such file or directory"},
    };
    // Each mapPort call gives COM2 a new device, so the failures follow one another on the same
    // port.
    for (const auto& c : cases) {
        mapPort(2, c.mapping);
        EXPECT_LT(plat::openComm("COM2", kQueue, kQueue), 0) << c.mapping;
        // Only the start of the message is compared, so more text may follow it.
        EXPECT_EQ(std::string(plat::lastCommOpenError()).rfind(c.said, 0), 0u)
            << c.mapping << ": " << plat::lastCommOpenError();
    }
}

TEST(DeviceByName, ADeviceOfAGroupTheUserIsNotInNamesTheGroup) {
    if (geteuid() != 0) GTEST_SKIP() << "running as another user needs root";
    SocatPair adapter;
    ASSERT_TRUE(adapter.ready());
    // Owner and mode are changed on the tty itself, and the same path is then given to the tool.
    const std::string line = realPath(adapter.first());
    ASSERT_EQ(chown(line.c_str(), 0, 20), 0); // gid 20 is Debian's "dialout"
    // Owner and group may use the line and others may not, so the other user is refused for want
    // of the group.
    ASSERT_EQ(chmod(line.c_str(), 0660), 0);
    char nobodysHome[] = "/tmp/ostra-nobody-XXXXXX";
    ASSERT_NE(mkdtemp(nobodysHome), nullptr);
    // mkdtemp makes a directory that only its owner can enter, so it is opened up for the other
    // user, whose OSTRA_HOME it becomes.
    chmod(nobodysHome, 0777);
    const std::string tool = std::string(OSTRA_BINARY_DIR) + "/ostra-port";
    // Standard input is /dev/null, so the tool cannot sit waiting for keys if the port should open
    // after all.
    const std::string said = commandOutput(asNobody("env OSTRA_HOME=" + std::string(nobodysHome) +
                                                    " OSTRA_COM2=" + line + " " + tool + " COM2 </dev/null"));
    // Removed before the check, so the directory goes away whether or not the message is right.
    commandOutput("rm -rf " + std::string(nobodysHome));
    EXPECT_NE(said.find("permission denied; join the group \"dialout\""), std::string::npos) << said;
}
