#pragma once
// Local mode of the real program in the test process: Connect Local runs the online loop
// inside its command, so the test looks on from a timer that the loop's own pumping
// dispatches, and ends local mode with Disconnect Port once it has seen enough.

#include "app/command_numbers.h"
#include "common/session.h"
#include "platform/messages.h"
#include "platform/queue.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "platform/timer.h"
#include "tests/support/in_process_program.h"

#include <functional>

namespace localmode {

inline constexpr unsigned kWatchTimer = 77;
inline constexpr unsigned kWatchPeriodMs = 20;

struct Watch {
    std::function<bool()> until;
    uint32_t deadline = 0;
    bool held = false; // until() held before the deadline
    bool ended = false; // Disconnect Port was given
    plat::Hwnd window = plat::Hwnd::None;
};

inline Watch& watch() {
    static Watch w;
    return w;
}

inline void onWatchTimer(plat::Hwnd, uint16_t, unsigned, uint32_t) {
    Watch& w = watch();
    if (w.ended) return;
    w.held = w.until();
    if (!w.held && int32_t(plat::tickCount() - w.deadline) < 0) return;
    w.ended = true;
    plat::killTimer(w.window, kWatchTimer);
    plat::sendMessage(w.window, plat::wm::command, cmd::disconnectPort, 0);
}

// Starts Connect Local (unless start-up has posted its first command already) and runs it
// until until() holds (true) or timeoutMs pass (false); local mode has ended and the port
// is closed when it returns. Checks run inside the loop.
inline bool runUntil(InProcessProgram& program, std::function<bool()> until, int timeoutMs, bool postConnect = true) {
    Session* s = program.session();
    Watch& w = watch();
    w = Watch{std::move(until), plat::tickCount() + uint32_t(timeoutMs), false, false, program.mainWindow()};
    plat::setTimer(w.window, kWatchTimer, kWatchPeriodMs, onWatchTimer);
    if (postConnect) {
        s->activeSessionCommand = cmd::connectLocal;
        plat::postMessage(w.window, plat::wm::command, cmd::connectLocal, 0);
    }
    plat::harness::pumpUntil([&] { return w.ended && !s->online && s->commId == -1; }, timeoutMs + 10000);
    return w.held;
}

} // namespace localmode
