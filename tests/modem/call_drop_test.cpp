// A call that the host drops at once, through the running program and its built-in modem:
// the Dial command's session ends by itself and local mode comes back.

#include "app/command_numbers.h"
#include "common/session.h"
#include "platform/messages.h"
#include "platform/queue.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "platform/timer.h"
#include "tests/support/in_process_program.h"
#include "tests/support/loopback_listener.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace {

enum class Phase { LocalMode, Dialling, Called, Done };

struct DropRun {
    Session* s = nullptr;
    int listener = -1;
    Phase phase = Phase::LocalMode;
    bool localAgain = false;
    uint32_t deadline = 0;
};
DropRun g_drop;

// Dials from local mode, hangs up every call on the host's side at once, and waits for
// local mode to come back without the user hanging up.
void onTimer(plat::Hwnd hwnd, uint16_t, unsigned id, uint32_t) {
    DropRun& r = g_drop;
    Session* s = r.s;
    for (int call; (call = accept(r.listener, nullptr, nullptr)) >= 0;) {
        close(call);
        r.phase = Phase::Called;
    }
    if (r.phase == Phase::LocalMode && s->online && s->activeSessionCommand == 0) {
        r.phase = Phase::Dialling;
        plat::postMessage(hwnd, plat::wm::command, cmd::dial, 0);
    } else if (r.phase == Phase::Called && s->online && s->activeSessionCommand == 0) {
        r.localAgain = true;
        r.phase = Phase::Done;
    }
    if (r.phase == Phase::Done || int32_t(plat::tickCount() - r.deadline) > 0) {
        r.phase = Phase::Done;
        plat::killTimer(hwnd, id);
        s->closePortAfterSession = 1;
        s->online = 0;
    }
}

} // namespace

TEST(CallDrop, ADialledCallThatTheHostDropsAtOnceEndsAndLocalModeComesBack) {
    setenv("OSTRA_COM1", "modem", 1);
    int port = 0;
    const int listener = ListenOnLoopback(port, 4, SOCK_NONBLOCK);
    ASSERT_GE(listener, 0);
    InProcessProgram program;
    ASSERT_TRUE(program.started());
    Session* s = program.session();
    std::snprintf(s->currentEntry.title, sizeof s->currentEntry.title, "Dropping Board");
    std::snprintf(s->currentEntry.phoneNumber, sizeof s->currentEntry.phoneNumber, "127.0.0.1:%d", port);
    s->portSettings.carrierDetect = 1;
    s->preferences.redialCount = 0;
    s->quickHangup = 1;
    g_drop = DropRun{s, listener, Phase::LocalMode, false, plat::tickCount() + 30000};
    plat::setTimer(s->mainWindow, 93, 50, onTimer);
    s->activeSessionCommand = cmd::connectLocal;
    plat::postMessage(s->mainWindow, plat::wm::command, cmd::connectLocal, 0);
    plat::harness::pumpUntil([&] { return g_drop.phase == Phase::Done && !s->online && s->commId == -1; }, 40000);
    close(listener);
    EXPECT_TRUE(g_drop.localAgain) << "the dropped call's session ended by itself";
}
