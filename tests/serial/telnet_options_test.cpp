// What the telnet port kind answers a server's option requests: ECHO and SGA from the
// server, NAWS and TTYPE from us, nothing else.

#include "port_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <unistd.h>

using namespace porttest;

namespace {

constexpr uint8_t kIac = 255, kDont = 254, kDo = 253, kWont = 252, kWill = 251, kSb = 250, kSe = 240;
constexpr uint8_t kEcho = 1, kSga = 3, kTtype = 24, kNaws = 31, kLinemode = 34, kEnviron = 39;

using Bytes = std::vector<uint8_t>;

bool contains(const Bytes& haystack, const Bytes& needle) {
    return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) != haystack.end();
}

// The reply has to appear as one unbroken run somewhere in what the port sends after the request;
// other bytes around it do not matter.
struct Case {
    const char* name;
    Bytes request;
    Bytes reply;
};

} // namespace

// All cases share one call, so their order counts: the opening is checked first because it comes
// unasked, and an option agreed in one case stays agreed for the later ones.
TEST(TelnetOptions, TheAnswersToAServer) {
    plat::initToolkit();
    // Set before the port opens, as the size case depends on it: 300 columns are 1 * 256 + 44,
    // sent as 1, 44, and 50 rows are sent as 0, 50.
    plat::setCommTerminal("DUMB", 50, 300);
    Listener host;
    mapPort(4, "telnet:127.0.0.1:" + std::to_string(host.port()));
    const int16_t id = plat::openComm("COM4", 4096, 4096);
    // Port ids count from zero, so COM4 is 3.
    ASSERT_EQ(id, 3) << plat::lastCommOpenError();
    const int peer = host.accept();
    ASSERT_GE(peer, 0);
    const Case cases[] = {
        {"our opening asks for binary and no go-aheads",
         {},
         {kIac, kWill, 0, kIac, kDo, 0, kIac, kWill, kSga, kIac, kDo, kSga}},
        {"the server echoes", {kIac, kWill, kEcho}, {kIac, kDo, kEcho}},
        {"we do not echo", {kIac, kDo, kEcho}, {kIac, kWont, kEcho}},
        {"the window size, columns then rows (300 has no IAC to double)",
         {kIac, kDo, kNaws},
         {kIac, kWill, kNaws, kIac, kSb, kNaws, 1, 44, 0, 50, kIac, kSe}},
        {"the terminal type",
         {kIac, kDo, kTtype, kIac, kSb, kTtype, 1, kIac, kSe},
         {kIac, kWill, kTtype, kIac, kSb, kTtype, 0, 'D', 'U', 'M', 'B', kIac, kSe}},
        {"no line mode", {kIac, kDo, kLinemode}, {kIac, kWont, kLinemode}},
        {"no environment", {kIac, kDo, kEnviron}, {kIac, kWont, kEnviron}},
        {"the server's line mode neither", {kIac, kWill, kLinemode}, {kIac, kDont, kLinemode}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The opening case has an empty request; writing 0 bytes returns 0 and the check still
        // holds.
        ASSERT_EQ(write(peer, c.request.data(), c.request.size()), ssize_t(c.request.size()));
        // Starting empty for each case keeps an earlier answer from satisfying a later one.
        Bytes got;
        EXPECT_TRUE(pumpUntil(
            [&] {
                drainFd(peer, got);
                uint8_t status[plat::kCommStatusBytes];
                plat::getCommError(id, status);
                return contains(got, c.reply);
            },
            30000));
    }
    // 255 columns give a low byte equal to IAC, which must be doubled inside a subnegotiation: 0,
    // 255, 255 for the width, then 0, 60 for the rows. No new request is written, since NAWS was
    // agreed in the cases above.
    plat::setCommTerminal("DUMB", 60, 255);
    const Bytes resized = {kIac, kSb, kNaws, 0, 255, 255, 0, 60, kIac, kSe};
    Bytes got;
    EXPECT_TRUE(pumpUntil(
        [&] {
            drainFd(peer, got);
            return contains(got, resized);
        },
        30000))
        << "a new size goes out at once, IAC doubled";
    plat::closeComm(id);
    // The terminal setting belongs to no single port, so it is put back for the tests that run
    // later in this process.
    plat::setCommTerminal("ANSI", 24, 80);
    close(peer);
}

TEST(TelnetOptions, AModemCallLearnsTheTerminalSizeAndItsChanges) {
    plat::initToolkit();
    // A value left in the environment must not influence this test.
    unsetenv("OSTRA_MODEM_LISTEN");
    plat::setCommTerminal("VT100", 24, 80);
    Listener host;
    mapPort(1, "modem");
    const int16_t id = plat::openComm("COM1", 4096, 4096);
    ASSERT_EQ(id, 0) << plat::lastCommOpenError();
    // The modem is told to dial the listener; the carriage return ends the command.
    writePort(id, "ATDT127.0.0.1:" + std::to_string(host.port()) + "\r");
    const int peer = host.accept();
    ASSERT_GE(peer, 0);
    const Bytes askSize = {kIac, kDo, kNaws};
    ASSERT_EQ(write(peer, askSize.data(), askSize.size()), 3);
    Bytes got;
    // The bytes add up over both calls. That does no harm, because the second size differs from
    // the first and cannot match old data: 80 columns are 0, 80 and 132 are 0, 132.
    const auto sees = [&](const Bytes& want) {
        return pumpUntil(
            [&] {
                drainFd(peer, got);
                uint8_t status[plat::kCommStatusBytes];
                plat::getCommError(id, status);
                return contains(got, want);
            },
            30000);
    };
    EXPECT_TRUE(sees({kIac, kSb, kNaws, 0, 80, 0, 24, kIac, kSe}));
    plat::setCommTerminal("VT100", 24, 132);
    EXPECT_TRUE(sees({kIac, kSb, kNaws, 0, 132, 0, 24, kIac, kSe}));
    plat::closeComm(id);
    plat::setCommTerminal("ANSI", 24, 80);
    close(peer);
}
