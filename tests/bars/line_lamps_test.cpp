// The lamps of the port's lines: the ring indicator, CTS, carrier and DSR as the port
// reports them, our own DTR and RTS as we set them, switched by the one-second supervision
// and drawn only when they change.

#include "../comm/comm_fixture.cpp"

#include "../support/loopback_listener.h"
#include "comm/port_lines.h"
#include "kit/bars/bars_api.h"
#include "kit/library.h"
#include "platform/comm.h"
#include "platform/module.h"
#include "platform/testing.h"
#include "platform/window.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

enum Lamp : int { IM = 1, CD = 4, TR = 8, MR = 9, RI = 10, CS = 11, RS = 12 };

class LineLamps : public CommFixture {
protected:
    void SetUp() override {
        CommFixture::SetUp();
        static const bool started = plat::startLibraries();
        ASSERT_TRUE(started);
        s->lightsBar = CREATELIGHTSBAR(s->mainWindow);
        m_height = int(plat::sendMessage(s->lightsBar, um::layout, 0, plat::LParam(800)));
        s->CarrierType = 1; // the carrier follows the carrier-detect line
        s->portSettings.carrierDetect = 1;
        plat::showWindow(s->mainWindow, plat::ShowCommand::ShowNormal);
        plat::harness::pumpPending(); // the bar paints every lamp
    }
    void TearDown() override {
        if (m_caller >= 0) close(m_caller);
        CommFixture::TearDown();
    }
    uint32_t lampPixel(int n) const {
        const int c = Library().systemCharWidth;
        return plat::harness::grabWindow(s->lightsBar).at(c + (n - 1) * (5 * c + 17) + 8, m_height / 2);
    }
    // A lamp is on when its middle differs from the IM lamp's, which no line switches.
    bool on(int n) const { return lampPixel(n) != lampPixel(IM); }
    // One pass of the one-second supervision after the queue has moved what waits.
    void tick() {
        plat::harness::pumpPending();
        SuperviseCarrier(s);
    }
    void say(const std::string& command) {
        ASSERT_EQ(plat::writeComm(s->commId, reinterpret_cast<const uint8_t*>(command.data()), int16_t(command.size())),
                  int16_t(command.size()));
        pumpUntil([] { return false; }, 300);
    }
    void call(int port) {
        m_caller = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(uint16_t(port));
        ASSERT_EQ(connect(m_caller, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    }

    int m_height = 0;
    int m_caller = -1;
};

TEST_F(LineLamps, TheBuiltInModemRingsOnACallAndRaisesTheCarrierWhenAnswered) {
    int port = 0;
    const int probe = ListenOnLoopback(port);
    ASSERT_GE(probe, 0);
    close(probe); // the modem listens there instead
    setenv("OSTRA_MODEM_LISTEN", ("127.0.0.1:" + std::to_string(port)).c_str(), 1);
    setenv("OSTRA_MODEM_PROTOCOL", "raw", 1);
    ASSERT_EQ(openMapped(1, "modem"), 0);
    say("AT&C1\r"); // the carrier follows the call
    tick();
    EXPECT_TRUE(on(CS) && on(MR)) << "the modem is ready and clear to send";
    EXPECT_TRUE(on(TR) && on(RS)) << "our DTR and RTS are raised at open";
    EXPECT_FALSE(on(RI) || on(CD));

    call(port);
    ASSERT_TRUE(pumpUntil([&] { return IsRingOn(s) != 0; })) << "the call rings";
    tick();
    EXPECT_TRUE(on(RI));
    EXPECT_FALSE(on(CD));

    say("ATA\r");
    ASSERT_TRUE(pumpUntil([&] { return IsCarrierOn(s) != 0; })) << "answered, the carrier comes";
    tick();
    EXPECT_TRUE(on(CD));
    EXPECT_FALSE(on(RI)) << "answered, it rings no more";

    // Nothing changes: the supervision draws nothing.
    const unsigned drawn = plat::harness::drawingsOn(s->lightsBar);
    for (int i = 0; i < 5; ++i) tick();
    EXPECT_EQ(plat::harness::drawingsOn(s->lightsBar), drawn);

    plat::escapeCommFunction(s->commId, plat::escape::clrRts);
    tick();
    EXPECT_FALSE(on(RS));
    EXPECT_TRUE(on(TR));
    EXPECT_GT(plat::harness::drawingsOn(s->lightsBar), drawn) << "a lamp that changes is drawn";
    plat::escapeCommFunction(s->commId, plat::escape::clrDtr);
    ASSERT_TRUE(pumpUntil([&] { return IsCarrierOn(s) == 0; })) << "dropping DTR hangs the modem up";
    tick();
    EXPECT_FALSE(on(TR) || on(CD));
    unsetenv("OSTRA_MODEM_LISTEN");
    unsetenv("OSTRA_MODEM_PROTOCOL");
}

// A device path whose line has no modem lines (a pseudo-terminal): the platform reports no
// input line on, and our own lines as we set them.
TEST_F(LineLamps, ADeviceShowsTheLinesThePlatformReports) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    ASSERT_EQ(openMapped(2, ptsname(master)), 0);
    tick();
    EXPECT_FALSE(on(CS) || on(MR) || on(RI) || on(CD));
    EXPECT_TRUE(on(TR) && on(RS));
    plat::escapeCommFunction(s->commId, plat::escape::clrDtr);
    tick();
    EXPECT_FALSE(on(TR));
    EXPECT_TRUE(on(RS));
    CommOp(OpClose, s, nullptr, 0);
    tick();
    EXPECT_FALSE(on(TR) || on(RS)) << "a closed port raises no line";
    close(master);
}

// A program on a pseudo-terminal: the link reports a ready line with its carrier.
TEST_F(LineLamps, AProgramsLineIsReadyWithItsCarrier) {
    ASSERT_EQ(openMapped(2, "exec:cat"), 0);
    tick();
    EXPECT_TRUE(on(CS) && on(MR) && on(CD) && on(TR) && on(RS));
    EXPECT_FALSE(on(RI));
}

} // namespace
