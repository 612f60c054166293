/*
 * Messages come from one queue of posted and input messages, and once that is empty from quit,
 * timers and paints, which are made on demand. Fetching first lets the toolkit process its events,
 * which is when desktop input gets queued, then takes the next message or waits. A program loops
 * over getMessage, translateMessage and dispatchMessage, while sendMessage skips the queue and
 * calls the window procedure at once.
 */
#include "platform/queue.h"

#include "platform/core/lifecycle.h"
#include "platform/core/queue_sources.h"
#include "platform/core/window_record.h"
#include "platform/eventwait.h"
#include "platform/messages.h"
#include "platform/mouse.h"
#include "platform/system.h"
#include "platform/timer.h"
#include "platform/window.h"

#include <algorithm>
#include <deque>
#include <optional>

namespace plat {

namespace {

// An empty peek waits this long at most for something to arrive.
constexpr int kIdleWaitMs = 5;
// A blocking get wakes at least this often even with nothing due (nothing is lost if not).
constexpr int kLongestGetWaitMs = 1000;

std::deque<Message> g_posted;
// Quit is a flag instead of a queued message, so everything already posted is delivered before it.
bool g_quitPending = false;
int g_quitCode = 0;
uint32_t g_lastTime = 0;
Point g_lastPos;

// Time and cursor position are those of queueing, not of removal.
Message stamped(Hwnd hwnd, uint16_t message, WParam wParam, LParam lParam) {
    return Message{hwnd, message, wParam, lParam, tickCount(), getCursorPos()};
}

// A generated message (quit, timer, paint) that a peek without removal showed: it stays the
// next message until it is taken, so the message removed is the one a filter looked at.
std::optional<Message> g_shownAhead;

// Between the peek and the removal a window may have been validated or a timer stopped; the
// message shown is then dropped.
bool stillDue(const Message& m) {
    switch (m.message) {
    case wm::quit: return g_quitPending;
    case wm::paint: return needsPaint(m.hwnd);
    default: return timerRunning(m.hwnd, unsigned(m.wParam));
    }
}

// This runs before the posted queue is looked at, so a message posted after the peek waits behind
// the one shown. A removed paint needs no bookkeeping, as it stays due until the invalid area is
// cleared.
bool takeShownAhead(Message& msg, bool remove) {
    if (!g_shownAhead || !stillDue(*g_shownAhead)) {
        g_shownAhead.reset();
        return false;
    }
    msg = *g_shownAhead;
    if (!remove) return true;
    g_shownAhead.reset();
    if (msg.message == wm::quit)
        g_quitPending = false;
    else if (msg.message == wm::timer)
        takeTimerMessage(msg.hwnd, unsigned(msg.wParam));
    return true;
}

// Timers come before paints, so painting waits while a timer is due.
bool nextGenerated(Message& msg, bool remove) {
    if (g_quitPending) {
        msg = stamped(Hwnd::None, wm::quit, WParam(g_quitCode), 0);
        if (remove) g_quitPending = false;
        return true;
    }
    return nextTimerMessage(msg, remove) || nextPaintMessage(msg);
}

// The next message in priority order, without toolkit processing.
bool nextMessage(Message& msg, PeekMode mode) {
    bool remove = mode == PeekMode::Remove;
    if (takeShownAhead(msg, remove)) return true;
    if (!g_posted.empty()) {
        msg = g_posted.front();
        if (remove) g_posted.pop_front();
        return true;
    }
    if (!nextGenerated(msg, remove)) return false;
    // A posted message stays in the queue after a peek; a generated one exists nowhere else and
    // has to be remembered.
    if (!remove) g_shownAhead = msg;
    return true;
}

bool take(Message& msg, PeekMode mode) {
    if (!nextMessage(msg, mode)) return false;
    if (mode == PeekMode::Remove) {
        g_lastTime = msg.time;
        g_lastPos = msg.pt;
        noteKeyMessageTaken(msg);
    }
    return true;
}

// With a longest wait of 5, a timer due in 3 ms gives 3, one due in 40 gives 5, and no timer (-1)
// gives 5.
int waitBound(int longest) {
    int untilTimer = msUntilNextTimer();
    return untilTimer < 0 ? longest : std::min(untilTimer, longest);
}

} // namespace

void queueInputMessage(Hwnd hwnd, uint16_t message, WParam wParam, LParam lParam) {
    g_posted.push_back(stamped(hwnd, message, wParam, lParam));
}

// Just the last entry is compared, so a click between two moves keeps both moves and their order.
void queueMouseMove(Hwnd hwnd, WParam wParam, LParam lParam) {
    if (!g_posted.empty() && g_posted.back().message == wm::mouseMove && g_posted.back().hwnd == hwnd)
        g_posted.back() = stamped(hwnd, wm::mouseMove, wParam, lParam);
    else
        g_posted.push_back(stamped(hwnd, wm::mouseMove, wParam, lParam));
}

bool postMessage(Hwnd hwnd, uint16_t message, WParam wParam, LParam lParam) {
    if (hwnd != Hwnd::None && !isWindow(hwnd)) return false;
    g_posted.push_back(stamped(hwnd, message, wParam, lParam));
    return true;
}

LResult sendMessage(Hwnd hwnd, uint16_t message, WParam wParam, LParam lParam) {
    WindowRecord* w = windowRecord(hwnd);
    return w ? w->proc(hwnd, message, wParam, lParam) : 0;
}

void postQuitMessage(int exitCode) {
    g_quitPending = true;
    g_quitCode = exitCode;
}

// The short wait between the two tries keeps a program that polls in a loop from using a whole
// processor.
bool peekMessage(Message& msg, PeekMode mode) {
    processToolkitEvents(0);
    if (take(msg, mode)) return true;
    waitForToolkitEvents(waitBound(kIdleWaitMs));
    return take(msg, mode);
}

// The wait is at least 1 ms, so the loop can't spin. The result is false for quit, which ends the
// usual message loop.
bool getMessage(Message& msg) {
    processToolkitEvents(0);
    while (!take(msg, PeekMode::Remove)) waitForToolkitEvents(std::max(waitBound(kLongestGetWaitMs), 1));
    return msg.message != wm::quit;
}

// The character comes from bits 16 to 23, where queueKey put it: 0x00410001 gives 65. Keys that
// type nothing have 0 there.
bool translateMessage(const Message& msg) {
    if (msg.message != wm::keyDown && msg.message != wm::sysKeyDown) return false;
    auto character = uint8_t(uint32_t(msg.lParam) >> 16);
    if (!character) return false;
    uint16_t kind = msg.message == wm::keyDown ? wm::character : wm::sysChar;
    // Going to the front puts the character ahead of messages already waiting, such as the release
    // of the same key.
    g_posted.push_front(Message{msg.hwnd, kind, character, msg.lParam, msg.time, msg.pt});
    return true;
}

// A timer started with a callback carries its address in lParam, and the window procedure is then
// not called.
LResult dispatchMessage(const Message& msg) {
    if (msg.message == wm::timer && msg.lParam) {
        auto callback = reinterpret_cast<TimerProc>(msg.lParam);
        callback(msg.hwnd, msg.message, unsigned(msg.wParam), msg.time);
        return 0;
    }
    return sendMessage(msg.hwnd, msg.message, msg.wParam, msg.lParam);
}

uint32_t getMessageTime() { return g_lastTime; }

Point getMessagePos() { return g_lastPos; }

// The shown message is cleared too, or a later fetch could still consider it for a window that is
// gone.
void forgetMessagesFor(Hwnd hwnd) {
    std::erase_if(g_posted, [hwnd](const Message& m) { return m.hwnd == hwnd; });
    if (g_shownAhead && g_shownAhead->hwnd == hwnd) g_shownAhead.reset();
}

} // namespace plat
