/*
 * Checks the queue's ordering and removal rules by putting messages in through the public calls
 * and watching how they come out. There are two ways to watch: peekMessage or getMessage called
 * directly, and the log that the recording window procedure fills when drain or dispatchMessage
 * delivers something. Tests that count deliveries therefore drain first and clear the log
 * afterwards, so that messages from creating the window do not count. The timer tests run against
 * the real clock, so they poll up to a deadline or accept a range of counts.
 */
#include "recording_window.h"

#include "platform/system.h"
#include "platform/timer.h"

#include <gtest/gtest.h>

#include <ctime>

using namespace plat;
using namespace testwin;

namespace {

class Queue : public RecordingTest {};

TEST_F(Queue, PostedMessagesArriveInOrderAndSentOnesRunAtOnce) {
    TopWindow w;
    drain();
    received().clear();
    postMessage(w.hwnd, wm::user + 1, 1, 0);
    postMessage(w.hwnd, wm::user + 2, 2, 0);
    // No handler is installed, so the 0 is defWindowProc's answer to a message it does not handle.
    EXPECT_EQ(sendMessage(w.hwnd, wm::user + 3, 3, 0), 0);
    ASSERT_EQ(received().size(), 1u); // the sent one ran before anything was dispatched
    EXPECT_EQ(received()[0].message, wm::user + 3);
    drain();
    auto firsts = receivedOf(w.hwnd, wm::user + 1);
    auto seconds = receivedOf(w.hwnd, wm::user + 2);
    ASSERT_EQ(firsts.size(), 1u);
    ASSERT_EQ(seconds.size(), 1u);
    // The log is not cleared after the send, so the sent message keeps index 0 and the posted ones
    // must follow at 1 and 2.
    EXPECT_EQ(received()[1].message, wm::user + 1);
    EXPECT_EQ(received()[2].message, wm::user + 2);
}

TEST_F(Queue, SendReturnsTheProcedureResult) {
    TopWindow w;
    // Set after the window exists and limited to one message, so that the window's other messages,
    // such as those of its destruction, still reach defWindowProc.
    handler() = [](Hwnd, uint16_t m, WParam wp, LParam, LResult* r) {
        if (m != wm::user) return false;
        *r = LResult(wp * 2);
        return true;
    };
    EXPECT_EQ(sendMessage(w.hwnd, wm::user, 21, 0), 42);
    // No window has this handle, so the handler never doubles 21 and the answer is 0 instead of
    // 42.
    EXPECT_EQ(sendMessage(Hwnd(65000), wm::user, 21, 0), 0);
}

// A filter looks at the message without taking it; the same message is then removed.
TEST_F(Queue, FilterSeesMessageBeforeItIsRemovedQuitIncluded) {
    TopWindow w;
    drain();
    postMessage(w.hwnd, wm::user + 7, 70, 0);
    postQuitMessage(5);
    Message seen, taken;
    ASSERT_TRUE(peekMessage(seen, PeekMode::NoRemove));
    EXPECT_EQ(seen.message, wm::user + 7);
    ASSERT_TRUE(peekMessage(taken, PeekMode::NoRemove));
    EXPECT_EQ(taken.message, wm::user + 7) << "a peek without removal leaves it in place";
    ASSERT_TRUE(peekMessage(taken, PeekMode::Remove));
    EXPECT_EQ(taken.wParam, 70u);
    ASSERT_TRUE(peekMessage(seen, PeekMode::NoRemove));
    EXPECT_EQ(seen.message, wm::quit) << "quit comes after the posted message";
    EXPECT_EQ(seen.wParam, 5u);
    ASSERT_TRUE(peekMessage(taken, PeekMode::Remove));
    EXPECT_EQ(taken.message, wm::quit);
    // The queue may hold something else by now, so the check fails only if a second quit turns up.
    EXPECT_FALSE(peekMessage(taken, PeekMode::NoRemove) && taken.message == wm::quit) << "quit is taken once";
}

// Something posted while a filter looks at a generated message (here quit, then a timer)
// waits: the message removed is the one the filter saw.
TEST_F(Queue, TheMessageRemovedIsTheOneAFilterSaw) {
    TopWindow w;
    drain();
    postQuitMessage(0);
    Message seen, taken;
    ASSERT_TRUE(peekMessage(seen, PeekMode::NoRemove));
    ASSERT_EQ(seen.message, wm::quit);
    // A posted message normally goes ahead of quit. Here quit has already been shown by a peek, so
    // it keeps its place and this message comes out second.
    postMessage(w.hwnd, wm::user, 1, 0); // posted by the filter, say
    ASSERT_TRUE(peekMessage(taken, PeekMode::Remove));
    EXPECT_EQ(taken.message, wm::quit);
    ASSERT_TRUE(peekMessage(taken, PeekMode::Remove));
    EXPECT_EQ(taken.message, wm::user);

    setTimer(w.hwnd, 3, 1);
    uint32_t start = tickCount();
    // Ends when a peek shows the timer message or after 500 ms. On a timeout seen does not hold a
    // timer message, so the assertion below stops the test. The unsigned subtraction stays right
    // even if the tick count wraps.
    while (!(peekMessage(seen, PeekMode::NoRemove) && seen.message == wm::timer) && tickCount() - start < 500) {}
    ASSERT_EQ(seen.message, wm::timer);
    postMessage(w.hwnd, wm::user, 2, 0);
    ASSERT_TRUE(peekMessage(taken, PeekMode::Remove));
    EXPECT_EQ(taken.message, wm::timer);
    // The 1 ms timer is stopped before draining so that it cannot keep feeding the loop in drain.
    killTimer(w.hwnd, 3);
    drain();
}

TEST_F(Queue, KillingATimerDropsTheMessageAFilterSaw) {
    TopWindow w;
    drain();
    setTimer(w.hwnd, 4, 1);
    Message seen;
    uint32_t start = tickCount();
    while (!(peekMessage(seen, PeekMode::NoRemove) && seen.message == wm::timer) && tickCount() - start < 500) {}
    ASSERT_EQ(seen.message, wm::timer);
    // The message was peeked but not removed, so killing the timer has to discard the one already
    // shown as well as stop new ones.
    killTimer(w.hwnd, 4);
    EXPECT_FALSE(peekMessage(seen, PeekMode::NoRemove) && seen.message == wm::timer);
}

TEST_F(Queue, GetMessageAnswersFalseOnQuit) {
    // Hwnd::None is accepted as a target and puts a message in the queue that belongs to no
    // window, unlike a handle that names no existing window, which makes the post fail.
    postMessage(Hwnd::None, wm::user, 0, 0);
    postQuitMessage(3);
    Message msg;
    EXPECT_TRUE(getMessage(msg));
    EXPECT_EQ(msg.message, wm::user);
    // The message is filled in even when the answer is false, which is how the caller gets the
    // exit code 3 from wParam.
    EXPECT_FALSE(getMessage(msg));
    EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(Queue, EmptyPeekWaitsOnlyBriefly) {
    drain();
    Message msg;
    uint32_t start = tickCount();
    for (int i = 0; i < 20; ++i) EXPECT_FALSE(peekMessage(msg, PeekMode::NoRemove));
    uint32_t took = tickCount() - start;
    EXPECT_LT(took, 20u * 10u) << "each empty peek waits a few ms at most";
}

// The waits and the online loop poll the queue without pause; polling an empty queue must
// still leave the processor alone (a resource check, not a benchmark).
TEST_F(Queue, PollingAnEmptyQueueStaysNearlyIdle) {
    drain();
    // Counts processor time for the whole process, all threads included, so time spent asleep adds
    // nothing.
    auto cpuSeconds = [] {
        timespec t;
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
    };
    double before = cpuSeconds();
    uint32_t start = tickCount();
    Message msg;
    while (tickCount() - start < 2000) EXPECT_FALSE(peekMessage(msg, PeekMode::NoRemove));
    // Divides by the loop's 2000 ms in seconds. The limit of 0.03 thus allows about 60 ms of
    // processor time.
    double share = (cpuSeconds() - before) / 2.0;
    EXPECT_LT(share, 0.03) << "CPU share " << share;
}

TEST_F(Queue, PostingToNoWindowFails) { EXPECT_FALSE(postMessage(Hwnd(64999), wm::user, 0, 0)); }

TEST_F(Queue, TimerMessagesAreCoalescedAndComeAfterPostedOnes) {
    TopWindow w;
    drain();
    received().clear();
    ASSERT_EQ(setTimer(w.hwnd, 1, 20), 1u);
    // 120 ms at a period of 20 ms gives about six expiries, which must merge into a single
    // message.
    uint32_t start = tickCount();
    while (tickCount() - start < 120) processToolkitEvents(5); // several periods pass with nothing taken
    postMessage(w.hwnd, wm::user, 0, 0);
    Message msg;
    ASSERT_TRUE(peekMessage(msg, PeekMode::Remove));
    EXPECT_EQ(msg.message, wm::user);
    ASSERT_TRUE(peekMessage(msg, PeekMode::Remove));
    EXPECT_EQ(msg.message, wm::timer);
    EXPECT_EQ(msg.wParam, 1u);
    EXPECT_FALSE(peekMessage(msg, PeekMode::NoRemove) && msg.message == wm::timer)
        << "one pending timer message however many periods passed";
    EXPECT_TRUE(killTimer(w.hwnd, 1));
    // The first kill removed the timer, so the second finds none and says so.
    EXPECT_FALSE(killTimer(w.hwnd, 1));
}

TEST_F(Queue, TimerKeepsItsPeriod) {
    TopWindow w;
    drain();
    received().clear();
    setTimer(w.hwnd, 2, 50);
    uint32_t start = tickCount();
    // 330 ms holds six full periods of 50 ms. The accepted range of 5 to 7 leaves one tick either
    // way for scheduling delays.
    while (tickCount() - start < 330) {
        Message msg;
        if (peekMessage(msg, PeekMode::Remove)) dispatchMessage(msg);
    }
    killTimer(w.hwnd, 2);
    size_t ticks = receivedOf(w.hwnd, wm::timer).size();
    EXPECT_GE(ticks, 5u);
    EXPECT_LE(ticks, 7u);
}

// Holds the id from the callback's last timer message. It is a global because the callback is a
// plain function and cannot capture a test's locals.
unsigned g_callbackId = 0;
void timerCallback(Hwnd, uint16_t message, unsigned id, uint32_t) {
    if (message == wm::timer) g_callbackId = id;
}

TEST_F(Queue, TimerWithACallbackCallsItInsteadOfTheWindow) {
    TopWindow w;
    drain();
    received().clear();
    // Zero means not called yet and is what the loop below waits on. A value left from an earlier
    // run would end the loop at once.
    g_callbackId = 0;
    setTimer(w.hwnd, 9, 10, timerCallback);
    Message msg;
    uint32_t start = tickCount();
    while (g_callbackId == 0 && tickCount() - start < 1000)
        if (peekMessage(msg, PeekMode::Remove)) dispatchMessage(msg);
    killTimer(w.hwnd, 9);
    EXPECT_EQ(g_callbackId, 9u);
    // The messages went through dispatchMessage like any other, so an empty log shows that the
    // callback replaced the window procedure.
    EXPECT_TRUE(receivedOf(w.hwnd, wm::timer).empty());
}

TEST_F(Queue, TranslatePutsTheCharacterFirst) {
    TopWindow w;
    drain();
    postMessage(w.hwnd, wm::user, 0, 0);
    // The low word of lParam is the repeat count 1 and the upper word carries the character: 'a'
    // is 97, so the value is 97 * 65536 + 1 = 6356993. The key code is a capital 'A', while the
    // character expected below is the small one.
    Message key{w.hwnd, wm::keyDown, 'A', LParam(1 | ('a' << 16)), 0, {}};
    EXPECT_TRUE(translateMessage(key));
    Message msg;
    // The user message was posted earlier, yet the character is taken first, so typed text is not
    // held up behind posted work.
    ASSERT_TRUE(peekMessage(msg, PeekMode::Remove));
    EXPECT_EQ(msg.message, wm::character);
    EXPECT_EQ(msg.wParam, WParam('a'));
    // The upper word of this lParam is zero, so there is no character to produce and the answer is
    // false.
    Message arrow{w.hwnd, wm::keyDown, 37, 1, 0, {}};
    EXPECT_FALSE(translateMessage(arrow));
    drain();
}

TEST_F(Queue, DestroyedWindowsLoseTheirQueuedMessages) {
    registerOnce();
    Hwnd h = createWindow(kClass, "gone", ws::overlappedWindow, 0, 0, 50, 50, Hwnd::None, 0, HInstance{1});
    postMessage(h, wm::user, 0, 0);
    destroyWindow(h);
    // Cleared after the destruction, so that the log holds only what drain still delivers.
    received().clear();
    drain();
    EXPECT_TRUE(receivedOf(h, wm::user).empty());
}

} // namespace
