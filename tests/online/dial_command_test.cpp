// Dial through the running program and its built-in modem: from local mode the call is
// placed to a test host, the session goes online with the entry's call, and Hang Up ends
// it and brings local mode back. The run is traced, and the trace's listing shows the
// modem conversation's state steps around the dial.

#include "app/command_numbers.h"
#include "common/session.h"
#include "kit/services/services_api.h"
#include "platform/messages.h"
#include "platform/profile.h"
#include "platform/queue.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "platform/timer.h"
#include "tests/support/in_process_program.h"
#include "tests/support/loopback_listener.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cstdio>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A host on 127.0.0.1 that accepts calls.
struct TestHost {
    TestHost() { fd = ListenOnLoopback(port, 4, SOCK_NONBLOCK); }
    ~TestHost() {
        if (call >= 0) close(call);
        close(fd);
    }
    bool answered() {
        if (call < 0) call = accept(fd, nullptr, nullptr);
        return call >= 0;
    }
    int fd = -1, call = -1, port = 0;
};

std::string TraceListing(const std::string& trace) {
    std::string text;
    if (FILE* p = popen((std::string(OSTRA_BINARY_DIR) + "/ostra-trace " + trace).c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;) text.append(buffer, n);
        pclose(p);
    }
    return text;
}

enum class Phase { LocalMode, Dialling, Online, HungUp, Done };

struct CallRun {
    Session* s = nullptr;
    TestHost* host = nullptr;
    Phase phase = Phase::LocalMode;
    bool sawDialOnline = false, sawLocalAgain = false;
    uint32_t deadline = 0;
};
CallRun g_run;

// Steps the user through the call from a timer the running commands pump.
void onTimer(plat::Hwnd hwnd, uint16_t, unsigned id, uint32_t) {
    CallRun& r = g_run;
    Session* s = r.s;
    const bool late = int32_t(plat::tickCount() - r.deadline) > 0;
    switch (r.phase) {
    case Phase::LocalMode:
        if (s->online && s->activeSessionCommand == 0) {
            r.phase = Phase::Dialling;
            plat::postMessage(hwnd, plat::wm::command, cmd::dial, 0);
        }
        break;
    case Phase::Dialling:
        if (s->online && s->activeSessionCommand == cmd::dial && r.host->answered() && s->carrierPresent) {
            r.sawDialOnline = true;
            r.phase = Phase::Online;
            plat::sendMessage(hwnd, plat::wm::command, cmd::hangUp, 0);
        }
        break;
    case Phase::Online:
        if (s->online && s->activeSessionCommand == 0) {
            r.sawLocalAgain = true;
            r.phase = Phase::Done;
        }
        break;
    default: break;
    }
    if (r.phase == Phase::Done || late) {
        r.phase = Phase::Done;
        plat::killTimer(hwnd, id);
        // Whatever runs ends with the port closed: local mode through Disconnect Port, a
        // session that went wrong as Disconnect Port would end it.
        s->closePortAfterSession = 1;
        s->online = 0;
    }
}

} // namespace

TEST(DialCommand, DialsTheEntryFromLocalModeAndHangUpBringsLocalModeBack) {
    setenv("OSTRA_COM1", "modem", 1);
    TestHost host;
    InProcessProgram program("*");
    ASSERT_TRUE(program.started());
    Session* s = program.session();
    std::snprintf(s->currentEntry.title, sizeof s->currentEntry.title, "Test Board");
    std::snprintf(s->currentEntry.phoneNumber, sizeof s->currentEntry.phoneNumber, "127.0.0.1:%d", host.port);
    s->preferences.redialCount = 0;
    g_run = CallRun{s, &host, Phase::LocalMode, false, false, plat::tickCount() + 30000};
    plat::setTimer(s->mainWindow, 91, 50, onTimer);
    s->activeSessionCommand = cmd::connectLocal;
    plat::postMessage(s->mainWindow, plat::wm::command, cmd::connectLocal, 0);
    plat::harness::pumpUntil([&] { return g_run.phase == Phase::Done && !s->online && s->commId == -1; }, 45000);
    EXPECT_TRUE(g_run.sawDialOnline) << "the call went online as the Dial command";
    EXPECT_TRUE(g_run.sawLocalAgain) << "Hang Up ended the call and local mode came back";
    EXPECT_EQ(s->modemInitPending, 0) << "the modem was initialised before the dial";

    TRACEANALYSIS(s, trace_op::control, trace_op::stop, nullptr);
    const std::string listing = TraceListing(std::string(plat::programDirectory()) + "/TRACE.FLE");
    const size_t dial = listing.find("ATDT127.0.0.1:" + std::to_string(host.port));
    ASSERT_NE(dial, std::string::npos) << listing;
    EXPECT_NE(listing.rfind("  state ", dial), std::string::npos) << "the steps of the initialisation and the dial";
    EXPECT_NE(listing.find("  state ", dial), std::string::npos) << "the steps that wait for the answer";
    EXPECT_NE(listing.find("CONNECT", dial), std::string::npos);
}
