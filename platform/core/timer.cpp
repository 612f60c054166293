/*
 * Keeps a list of periodic timers, keyed by window and id, and turns due ones into wm::timer
 * messages on request. Nothing fires by itself: nextTimerMessage has to be asked, and
 * msUntilNextTimer tells how long a wait may last. Taking a message counts the next period from
 * now, so periods missed meanwhile collapse into one message.
 */
#include "platform/timer.h"

#include "platform/core/lifecycle.h"
#include "platform/core/queue_sources.h"
#include "platform/eventwait.h"
#include "platform/messages.h"
#include "platform/mouse.h"
#include "platform/system.h"
#include "platform/window.h"

#include <algorithm>
#include <vector>

namespace plat {

namespace {

struct Timer {
    Hwnd hwnd;
    unsigned id;
    unsigned periodMs;
    // Tick of the next firing. Compare it through msUntil, not directly: due 5 is 10 ms after now
    // 0xFFFFFFFB.
    uint32_t due;
    TimerProc callback;
};

std::vector<Timer> g_timers;

// Tick arithmetic that survives the 32-bit wrap.
int32_t msUntil(uint32_t due, uint32_t now) { return int32_t(due - now); }

// Picks the most overdue timer, so one with a short period cannot starve the others; on a tie the
// earlier entry wins.
Timer* earliestDue(uint32_t now) {
    Timer* best = nullptr;
    for (Timer& t : g_timers)
        if (msUntil(t.due, now) <= 0 && (!best || msUntil(t.due, best->due) < 0)) best = &t;
    return best;
}

} // namespace

unsigned setTimer(Hwnd hwnd, unsigned id, unsigned periodMs, TimerProc callback) {
    if (hwnd != Hwnd::None && !isWindow(hwnd)) return 0;
    // A period of 0 would leave the timer due again in the same tick it was taken.
    periodMs = std::max(periodMs, 1u);
    uint32_t due = tickCount() + periodMs;
    for (Timer& t : g_timers) {
        if (t.hwnd == hwnd && t.id == id) {
            t = Timer{hwnd, id, periodMs, due, callback};
            return id;
        }
    }
    g_timers.push_back(Timer{hwnd, id, periodMs, due, callback});
    return id;
}

bool killTimer(Hwnd hwnd, unsigned id) {
    return std::erase_if(g_timers, [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; }) > 0;
}

bool nextTimerMessage(Message& msg, bool remove) {
    uint32_t now = tickCount();
    Timer* t = earliestDue(now);
    if (!t) return false;
    msg = Message{t->hwnd, wm::timer, t->id, reinterpret_cast<LParam>(t->callback), now, getCursorPos()};
    // A mere peek leaves the due time alone, so the same timer is found again.
    if (remove) t->due = now + t->periodMs;
    return true;
}

bool takeTimerMessage(Hwnd hwnd, unsigned id) {
    for (Timer& t : g_timers) {
        if (t.hwnd == hwnd && t.id == id) {
            t.due = tickCount() + t.periodMs;
            return true;
        }
    }
    return false;
}

bool timerRunning(Hwnd hwnd, unsigned id) {
    return std::any_of(g_timers.begin(), g_timers.end(), [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
}

// Answers -1 for no timers, and 0 when one is already overdue.
int msUntilNextTimer() {
    if (g_timers.empty()) return -1;
    uint32_t now = tickCount();
    int32_t soonest = INT32_MAX;
    for (const Timer& t : g_timers) soonest = std::min(soonest, msUntil(t.due, now));
    return std::max(soonest, 0);
}

void forgetTimersOf(Hwnd hwnd) {
    std::erase_if(g_timers, [hwnd](const Timer& t) { return t.hwnd == hwnd; });
}

} // namespace plat
