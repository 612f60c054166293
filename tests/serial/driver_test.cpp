// The serial driver over real far sides: pseudo-terminals, programs, TCP and telnet.

#include "port_helpers.h"

#include <gtest/gtest.h>

#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <termios.h>
#include <unistd.h>

using namespace porttest;

namespace {

// Asked for both queues in nearly all tests; the largest transfer compared byte by byte is 512
// bytes, so such a transfer fits without meeting a full queue.
constexpr uint16_t kQueue = 16384;

// A missing or empty file leaves the string empty, and tests read that as "no line published".
// OSTRA_HOME has to be set, because a std::string cannot be built from the null getenv would
// return.
std::string publishedPtyPath(int comNumber) {
    std::ifstream f(std::string(std::getenv("OSTRA_HOME")) + "/COM" + std::to_string(comNumber) + ".pty");
    std::string path;
    std::getline(f, path);
    return path;
}

// The modem status byte lies a number of bytes, not words, past the event word, hence the cast
// before indexing. The driver updates that byte in place, so a test can keep the pointer and poll
// it while pumping.
bool carrierOn(uint16_t* eventWord) {
    return (reinterpret_cast<uint8_t*>(eventWord)[plat::kModemStatusOffset] & plat::ms::rlsd) != 0;
}

class DriverTest : public ::testing::Test {
protected:
    void SetUp() override { plat::initToolkit(); }
    // A failed ASSERT leaves a test early, so the ports are closed here and not left to the tests.
    // Ids run from 0 for COM1 to 3 for COM4; closing one that is not open just returns -1.
    void TearDown() override {
        for (int16_t id = 0; id < 4; ++id) plat::closeComm(id);
    }
};

} // namespace

TEST_F(DriverTest, PtyPassesEveryByteBothWaysWithExactQueueCounts) {
    mapPort(2, "pty");
    const int16_t id = plat::openComm("COM2", kQueue, kQueue);
    ASSERT_EQ(id, 1) << plat::lastCommOpenError();
    const std::string path = publishedPtyPath(2);
    ASSERT_FALSE(path.empty());
    // O_NOCTTY keeps the line from becoming the test's own controlling terminal, and O_NONBLOCK
    // keeps a read without data from hanging the single thread that also pumps the driver.
    const int far = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(far, 0);
    termios t{};
    tcgetattr(far, &t);
    // Without raw mode the terminal would echo input, translate line ends and act on control
    // characters such as 0x03, so the 256 values could not arrive unchanged.
    cfmakeraw(&t);
    tcsetattr(far, TCSANOW, &t);

    const std::vector<uint8_t> all = allByteValues();
    ASSERT_EQ(write(far, all.data(), all.size()), 256);
    // The count has to reach exactly 256: a lost or an added byte makes the wait run out.
    ASSERT_TRUE(pumpUntil([&] { return inQueue(id) == 256; }));
    EXPECT_EQ(readPort(id, 256), all);
    EXPECT_EQ(inQueue(id), 0);

    EXPECT_EQ(plat::writeComm(id, all.data(), 256), 256);
    EXPECT_EQ(readFd(far, 256), all);
    EXPECT_EQ(outQueue(id), 0);
    close(far);
    EXPECT_EQ(plat::closeComm(id), 0);
    // Closing the port withdraws the published path, so a program cannot find a line that is no
    // longer served.
    EXPECT_TRUE(publishedPtyPath(2).empty());
}

TEST_F(DriverTest, ExecProgramEchoesEveryByteAndItsEndIsACarrierLoss) {
    // A program that makes its line raw (as the transfer programs do) gets every byte as sent.
    mapPort(3, "exec:stty raw -echo && echo ready && exec cat");
    // The colon after the port name is optional; the second opening below leaves it out.
    const int16_t id = plat::openComm("COM3:", kQueue, kQueue);
    ASSERT_EQ(id, 2) << plat::lastCommOpenError();
    uint16_t* events = plat::setCommEventMask(id, plat::ev::rlsd);
    ASSERT_NE(events, nullptr);
    EXPECT_TRUE(carrierOn(events));
    // Waiting for this word proves that stty has run, so the bytes sent next meet a raw line
    // without echo. The bare line feed shows it too: a line that is not raw would send "\r\n".
    ASSERT_EQ(readPortUntil(id, "ready\n", 20000), "ready\n");
    const std::vector<uint8_t> all = allByteValues();
    plat::writeComm(id, all.data(), 256);
    EXPECT_EQ(readPort(id, 256), all);
    // The carrier was up before the mask was set and has not changed since, so no event is
    // pending.
    EXPECT_EQ(plat::getCommEventMask(id, plat::ev::rlsd), 0);

    // A program that ends by itself hangs up the line.
    plat::closeComm(id);
    // The short sleep keeps the program alive long enough for the carrier to be seen up before it
    // drops.
    mapPort(3, "exec:sleep 0.2");
    const int16_t id2 = plat::openComm("COM3", kQueue, kQueue);
    ASSERT_EQ(id2, 2);
    events = plat::setCommEventMask(id2, plat::ev::rlsd);
    EXPECT_TRUE(carrierOn(events));
    ASSERT_TRUE(pumpUntil([&] { return !carrierOn(events); }, 3000));
    EXPECT_EQ(plat::getCommEventMask(id2, plat::ev::rlsd), plat::ev::rlsd);
    EXPECT_EQ(plat::getCommEventMask(id2, plat::ev::rlsd), 0) << "events are cleared when read";
    // A hung-up line costs nothing: pumping goes on quietly and reads give nothing.
    uint8_t c;
    // The answer is 0, not the -1 of a closed port: the port stays open after its line hangs up.
    EXPECT_EQ(plat::readComm(id2, &c, 1), 0);
}

TEST_F(DriverTest, TcpLinePassesEveryByteAndThePeerClosingDropsCarrier) {
    // The listener has to exist before the port is opened, since openComm places the call itself
    // and reports a refusal as its result.
    Listener host;
    mapPort(4, "tcp:127.0.0.1:" + std::to_string(host.port()));
    const int16_t id = plat::openComm("COM4", kQueue, kQueue);
    ASSERT_EQ(id, 3) << plat::lastCommOpenError();
    // Accepting after openComm works in one thread because the system completes the connection
    // while it waits in the listener's backlog.
    const int peer = host.accept();
    ASSERT_GE(peer, 0);
    uint16_t* events = plat::setCommEventMask(id, plat::ev::rlsd);
    const std::vector<uint8_t> all = allByteValues();
    plat::writeComm(id, all.data(), 256);
    EXPECT_EQ(readFd(peer, 256), all);
    ASSERT_EQ(write(peer, all.data(), 256), 256);
    EXPECT_EQ(readPort(id, 256), all);
    close(peer);
    ASSERT_TRUE(pumpUntil([&] { return !carrierOn(events); }));
    EXPECT_EQ(plat::getCommEventMask(id, plat::ev::rlsd), plat::ev::rlsd);
}

TEST_F(DriverTest, TelnetLinePassesEveryByteIncludingIac) {
    Listener host;
    mapPort(4, "telnet:127.0.0.1:" + std::to_string(host.port()));
    const int16_t id = plat::openComm("COM4", kQueue, kQueue);
    ASSERT_EQ(id, 3) << plat::lastCommOpenError();
    TelnetPeer peer(host.accept());
    std::vector<uint8_t> twice = allByteValues();
    twice.insert(twice.end(), twice.begin(), twice.end());
    // Telnet sends a data byte of 255 as two, since a single one starts a command. Here 255 stands
    // at index 255, followed by a 0, and again at index 511 as the last byte, so the doubling is
    // tried in mid-stream and at the end.
    plat::writeComm(id, twice.data(), int16_t(twice.size()));
    EXPECT_EQ(peer.receive(512), twice);
    peer.send(twice);
    EXPECT_EQ(readPort(id, 512), twice);
}

TEST_F(DriverTest, TelnetJunkNegotiationIsAbsorbed) {
    Listener host;
    mapPort(4, "telnet:127.0.0.1:" + std::to_string(host.port()));
    const int16_t id = plat::openComm("COM4", kQueue, kQueue);
    ASSERT_EQ(id, 3);
    // A plain descriptor is used in place of TelnetPeer, so the bytes go out exactly as the test
    // lists them.
    const int peer = host.accept();
    // Options nobody asked for, a subnegotiation cut short, a stray IAC command, then text.
    const uint8_t junk[] = {255, 251, 99, 255, 253, 200, 255, 250, 24, 1, 2, 255, 240, 255, 241, 255, 7, 'h', 'i'};
    ASSERT_EQ(write(peer, junk, sizeof junk), ssize_t(sizeof junk));
    const std::vector<uint8_t> got = readPort(id, 2);
    // This check has to stop the test on a short read, because end() - 2 needs at least two
    // elements.
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(std::string(got.end() - 2, got.end()), "hi");
    close(peer);
}

TEST_F(DriverTest, OpenErrors) {
    struct Case {
        const char* name;
        const char* mapping;
        const char* portName;
        int16_t expected;
    };
    const Case cases[] = {
        {"not a port name", "pty", "COM5", plat::ie::badId},
        {"not a port name either", "pty", "LPT1", plat::ie::badId},
        {"missing device", "/dev/does-not-exist", "COM2", plat::ie::hardware},
        {"refused TCP call", "tcp:127.0.0.1:1", "COM2", plat::ie::hardware},
        {"unknown kind", "carrier-pigeon", "COM2", plat::ie::badId},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The mapping is for COM2 in every row; the first two rows ask for other names, so they
        // fail on the name whatever COM2 is mapped to.
        mapPort(2, c.mapping);
        EXPECT_EQ(plat::openComm(c.portName, kQueue, kQueue), c.expected);
        EXPECT_STRNE(plat::lastCommOpenError(), "");
    }
    mapPort(2, "pty");
    ASSERT_EQ(plat::openComm("COM2", kQueue, kQueue), 1);
    // Lower case and a trailing colon still name the same port, so this meets the opening above
    // and is refused.
    EXPECT_EQ(plat::openComm("com2:", kQueue, kQueue), plat::ie::open);
}

TEST_F(DriverTest, FullReceiveQueueHoldsTheRestWithTheFarSide) {
    // The sleep holds the line up after head has written its 3000 bytes, so that a hang-up does
    // not interfere with the counts.
    mapPort(3, "exec:head -c 3000 /dev/zero; sleep 5");
    const int16_t id = plat::openComm("COM3", 1000, kQueue);
    ASSERT_EQ(id, 2);
    ASSERT_TRUE(pumpUntil([&] { return inQueue(id) == 1000; }));
    // A condition that stays false makes this a plain 100 ms of pumping, which gives the driver
    // the chance to overfill the queue if it were going to.
    pumpUntil([] { return false; }, 100);
    EXPECT_EQ(inQueue(id), 1000);
    // Each read makes room for more, so the 2000 bytes that did not fit at first follow the first
    // 1000. A driver that dropped them would deliver too few.
    EXPECT_EQ(readPort(id, 3000).size(), 3000u);
}

TEST_F(DriverTest, ControlBlockFromText) {
    struct Case {
        const char* text;
        int16_t result;
        uint16_t speed;
        uint8_t byteSize, parity, stopBits;
    };
    // A speed above 65535 does not fit the 16-bit field, so 115200 is stored as the code 0xFF23
    // while 19200 is stored as itself. Stop bits are stored as 0 for 1, 1 for 1.5 and 2 for 2.
    const Case cases[] = {
        {"COM1:19200,N,8,1", 0, 19200, 8, 0, 0},
        {"COM2:115200,E,7,2", 0, 0xFF23, 7, 2, 2},
        {"COM3:300,m,6,1.5", 0, 300, 6, 3, 1},
        {"COM1:0,N,8,1", plat::ie::baudRate, 0, 0, 0, 0},
        {"COM1:9600,N,9,1", plat::ie::byteSize, 0, 0, 0, 0},
        {"COM1:9600,X,8,1", plat::ie::badId, 0, 0, 0, 0},
        {"COM9:9600,N,8,1", plat::ie::badId, 0, 0, 0, 0},
        {"COM1:9600", plat::ie::badId, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        uint8_t block[plat::dcb::size] = {};
        ASSERT_EQ(plat::buildCommDcb(c.text, block), c.result);
        if (c.result != 0) continue;
        // The speed is stored low byte first: 19200 is 0x4B00, so block[1] holds 0x00 and block[2]
        // holds 0x4B.
        EXPECT_EQ(block[1] | (block[2] << 8), c.speed);
        EXPECT_EQ(block[plat::dcb::byteSize], c.byteSize);
        EXPECT_EQ(block[plat::dcb::parity], c.parity);
        EXPECT_EQ(block[plat::dcb::stopBits], c.stopBits);
    }
}

TEST_F(DriverTest, SetStateRefusesSpeedZeroAndKeepsThePort) {
    mapPort(2, "pty");
    ASSERT_EQ(plat::openComm("COM2", kQueue, kQueue), 1);
    uint8_t block[plat::dcb::size] = {};
    ASSERT_EQ(plat::buildCommDcb("COM2:9600,N,8,1", block), 0);
    EXPECT_EQ(plat::setCommState(block), 0);
    // Bytes 1 and 2 together now read 0xFF27, which replaces the valid 9600 while the rest of the
    // block stays as it was accepted.
    block[1] = 0x27;
    block[2] = 0xFF;
    EXPECT_EQ(plat::setCommState(block), plat::ie::baudRate);
    // Byte 0 is the port id, and 3 is COM4, which is not open here. The refused speed is still in
    // the block, so the answer notOpen shows that the port is checked before the speed.
    block[0] = 3;
    EXPECT_EQ(plat::setCommState(block), plat::ie::notOpen);
}

TEST_F(DriverTest, CallsOnAClosedPortFailQuietly) {
    uint8_t c = 'x';
    EXPECT_EQ(plat::readComm(0, &c, 1), -1);
    EXPECT_EQ(plat::writeComm(0, &c, 1), -1);
    EXPECT_EQ(plat::transmitCommChar(0, c), -1);
    // Unlike its neighbours this call returns 0 on a closed port, and it accepts a null status
    // pointer.
    EXPECT_EQ(plat::getCommError(0, nullptr), 0);
    EXPECT_EQ(plat::setCommEventMask(0, 0x20), nullptr);
    EXPECT_EQ(plat::closeComm(0), -1);
    // Ids outside 0 to 3, too high here and negative below, get the same -1 as a port that is
    // merely closed.
    EXPECT_EQ(plat::setCommBreak(7), -1);
    EXPECT_EQ(plat::flushComm(-1, 0), -1);
}

TEST_F(DriverTest, DeviceKindOverAPseudoTerminalLine) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(master, 0);
    // The line side cannot be opened by path until the master has been granted and unlocked, so
    // both calls come before openComm.
    grantpt(master);
    unlockpt(master);
    const std::string line = ptsname(master);
    mapPort(2, line);
    const int16_t id = plat::openComm("COM2", kQueue, kQueue);
    ASSERT_EQ(id, 1) << plat::lastCommOpenError();
    uint8_t block[plat::dcb::size] = {};
    ASSERT_EQ(plat::buildCommDcb("COM2:115200,E,7,1", block), 0);
    EXPECT_EQ(plat::setCommState(block), 0);
    // The change to seven bits and even parity is undone before the transfer, since the 256 values
    // need all eight data bits.
    ASSERT_EQ(plat::buildCommDcb("COM2:9600,N,8,1", block), 0);
    EXPECT_EQ(plat::setCommState(block), 0);

    const std::vector<uint8_t> all = allByteValues();
    plat::writeComm(id, all.data(), 256);
    EXPECT_EQ(readFd(master, 256), all);
    ASSERT_EQ(write(master, all.data(), 256), 256);
    EXPECT_EQ(readPort(id, 256), all);

    // The second port is mapped to the same device path, so the refusal concerns the line and not
    // the port number.
    mapPort(3, line);
    EXPECT_EQ(plat::openComm("COM3", kQueue, kQueue), plat::ie::open) << "the line is in use";
    // A pseudo-terminal has no DTR wire, yet dropping it is reported as done.
    EXPECT_EQ(plat::escapeCommFunction(id, plat::escape::clrDtr), 0);
    EXPECT_EQ(plat::setCommBreak(id), 0);
    EXPECT_EQ(plat::clearCommBreak(id), 0);
    close(master);
}

TEST_F(DriverTest, MappingFromThePortsFile) {
    // The variable is removed so that the mapping can come from the file alone.
    unsetenv("OSTRA_COM2");
    {
        // The inner block ends the stream's life, which writes the text out to the file before
        // openComm looks for it.
        std::ofstream ports(std::string(std::getenv("OSTRA_HOME")) + "/ports.ini");
        ports << "[ports]\nCOM2=pty\n";
    }
    EXPECT_EQ(plat::openComm("COM2", kQueue, kQueue), 1) << plat::lastCommOpenError();
    EXPECT_FALSE(publishedPtyPath(2).empty());
    std::remove((std::string(std::getenv("OSTRA_HOME")) + "/ports.ini").c_str());
}

TEST_F(DriverTest, IdleOpenPortsCostNoCpu) {
    mapPort(1, "modem");
    mapPort(2, "pty");
    mapPort(3, "exec:sleep 10");
    ASSERT_EQ(plat::openComm("COM1", kQueue, kQueue), 0);
    ASSERT_EQ(plat::openComm("COM2", kQueue, kQueue), 1);
    ASSERT_EQ(plat::openComm("COM3", kQueue, kQueue), 2);
    // std::clock counts the processor time of this process, not elapsed time, so a second spent
    // sleeping adds almost nothing while a busy loop would add about a full second.
    const std::clock_t start = std::clock();
    pumpUntil([] { return false; }, 1000);
    const double cpuSeconds = double(std::clock() - start) / CLOCKS_PER_SEC;
    EXPECT_LT(cpuSeconds, 0.1);
}

// A flood nobody reads fills the receive queue and then waits with the far side: looking
// at the queue over and over (as a wait with nothing to take does) must not spin.
TEST_F(DriverTest, AFullReceiveQueueThatNobodyReadsCostsNoCpu) {
    mapPort(3, "exec:cat /dev/zero");
    const int16_t id = plat::openComm("COM3", kQueue, kQueue);
    ASSERT_EQ(id, 2) << plat::lastCommOpenError();
    // The clock starts once the queue is full, so the work of filling it is not counted.
    ASSERT_TRUE(pumpUntil([&] { return inQueue(id) == kQueue; }));
    const std::clock_t start = std::clock();
    // The condition asks for the count on every pass and stays false while the queue is full, so
    // this runs its whole second.
    pumpUntil([&] { return inQueue(id) != kQueue; }, 1000);
    const double cpuSeconds = double(std::clock() - start) / CLOCKS_PER_SEC;
    EXPECT_LT(cpuSeconds, 0.1);
    EXPECT_EQ(inQueue(id), kQueue);
}

TEST_F(DriverTest, PtyCarrierFollowsTheProgramAttached) {
    mapPort(2, "pty");
    const int16_t id = plat::openComm("COM2", kQueue, kQueue);
    ASSERT_EQ(id, 1);
    uint16_t* events = plat::setCommEventMask(id, plat::ev::rlsd);
    EXPECT_FALSE(carrierOn(events)) << "nobody is attached yet";
    plat::getCommError(id, nullptr); // looks at the line
    EXPECT_EQ(plat::getCommEventMask(id, plat::ev::rlsd), 0) << "a line that was never up does not drop";
    // The second round shows that a line which has dropped comes up again when another program
    // attaches.
    for (int attach = 0; attach < 2; ++attach) {
        SCOPED_TRACE(attach);
        const int far = open(publishedPtyPath(2).c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        ASSERT_GE(far, 0);
        EXPECT_TRUE(pumpUntil([&] { return carrierOn(events); }, 2000));
        EXPECT_EQ(write(far, "x", 1), 1);
        EXPECT_EQ(readPort(id, 1), std::vector<uint8_t>{'x'});
        close(far);
        EXPECT_TRUE(pumpUntil(
            [&] {
                // No data moves after the close, so each pass asks for the error state to make the
                // driver look at the line.
                plat::getCommError(id, nullptr);
                return !carrierOn(events);
            },
            2000));
        // Reading the event also clears it, so the next round does not find this one.
        EXPECT_EQ(plat::getCommEventMask(id, plat::ev::rlsd), plat::ev::rlsd);
    }
}
