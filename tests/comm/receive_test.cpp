// Waiting for characters over a pseudo-terminal whose far side the test holds.

#include "comm_fixture.h"

#include "comm/comm_op.h"
#include "comm/error_report.h"
#include "comm/pacing.h"
#include "comm/receive.h"
#include "common/program_messages.h"
#include "platform/keyboard.h"
#include "platform/messages.h"
#include "platform/queue.h"

#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <termios.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Holds the far end of a pseudo-terminal opened as COM2 and plays the remote side while
// ReceiveWithTimeout waits on the near end. SetUp opens the port first, since the path of the far
// end is read from a file published by that step. Tests usually send text through farSends, which
// pumps until the driver has queued it, then check the result, the buffer and the error fields of
// the session. Others end the wait by a key, a quit message, a tick count or a lost carrier, and
// the pacing calibration is checked here too.
class ReceiveTest : public CommFixture {
protected:
    void SetUp() override {
        CommFixture::SetUp();
        ASSERT_EQ(openMapped(2, "pty"), 0);
        std::ifstream published(std::string(std::getenv("OSTRA_HOME")) + "/COM2.pty");
        std::string path;
        std::getline(published, path);
        // O_NOCTTY keeps the line from becoming the test's controlling terminal, and O_NONBLOCK
        // lets the echo test poll with read without stalling the message pump.
        m_far = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        ASSERT_GE(m_far, 0);
        termios t{};
        tcgetattr(m_far, &t);
        // Without raw mode the terminal would echo, translate CR and LF and hold text back until a
        // line end, which would spoil the cases about terminators.
        cfmakeraw(&t);
        tcsetattr(m_far, TCSANOW, &t);
    }
    void TearDown() override {
        close(m_far);
        CommFixture::TearDown();
    }

    // The far side sends text; returns once the driver holds all of it.
    void farSends(const std::string& text) {
        ASSERT_EQ(write(m_far, text.data(), text.size()), ssize_t(text.size()));
        // Waiting for the whole text lets the receiver get it in one read; several cases depend on
        // characters that follow the terminator in the same read.
        ASSERT_TRUE(pumpUntil([&] {
            CommOp(OpErrors, s, nullptr, 0);
            return (s->commStatusBlock[1] | (s->commStatusBlock[2] << 8)) >= int(text.size());
        }));
    }

    std::string stored(int16_t length) const {
        return std::string(reinterpret_cast<const char*>(m_buffer), size_t(length));
    }

    int m_far = -1;
    uint8_t m_buffer[256] = {};
};

} // namespace

TEST_F(ReceiveTest, CountsTerminatorsAndLineEnds) {
    struct Case {
        const char* name;
        std::string sent;
        int16_t count, terminator;
        int16_t inboundCrLf, inLfCr;
        int16_t result, receivedCount;
        std::string stored; // the first receivedCount characters of the buffer
    };
    // The result is the position just after the last match, while receivedCount covers all that
    // was stored: "a\rb\rc" gives 4 and 5. Terminator 0 means none, and 0x80 asks for NUL because
    // its low 7 bits are 0, as 0x8D stands for CR, 0x0D. An inserted character counts too, so
    // "ab\rc" takes 5 places. Without a match, -2 comes from the time-out.
    const Case cases[] = {
        {"exactly count", "abcdef", 6, 0, 0, 0, 6, 6, "abcdef"},
        {"terminator inside a longer read", "abc\rdef", 20, '\r', 0, 0, 4, 7, "abc\rdef"},
        {"a later terminator moves the result on", "a\rb\rc", 20, '\r', 0, 0, 4, 5, "a\rb\rc"},
        {"only the low 7 bits are compared", "ab\rc", 20, 0x8D, 0, 0, 3, 4, "ab\rc"},
        {"characters above 127 never match",
         "a\x8d"
         "b",
         20, 0x8D, 0, 0, -2, 3,
         "a\x8d"
         "b"},
        {"with CR to CR LF the CR is never a terminator", "ab\rc", 20, '\r', 1, 0, -2, 5, "ab\r\nc"},
        {"with CR to CR LF a LF terminator matches the inserted LF", "ab\rc", 20, '\n', 1, 0, 4, 5, "ab\r\nc"},
        {"LF to LF CR", "ab\nc", 20, '\r', 0, 1, 4, 5, "ab\n\rc"},
        {"the NUL terminator drops the rest of the read", std::string("ab\0cd", 5), 20, 0x80, 0, 0, 3, 3,
         std::string("ab\0", 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s->terminalSettings.inboundCrLf = c.inboundCrLf;
        s->InLFCR = c.inLfCr;
        farSends(c.sent);
        const int16_t result = ReceiveWithTimeout(s, m_buffer, c.count, c.terminator, 1);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(s->receivedCount, c.receivedCount);
        EXPECT_EQ(stored(s->receivedCount), c.stored);
        EXPECT_EQ(s->timeoutCountdown, 0);
        // Empties the queue so that no character of this case can turn up in the next one.
        CommOp(OpFlush, s, nullptr, 1);
    }
}

TEST_F(ReceiveTest, MoreThanCountIsATruncationAndTheRestStaysQueued) {
    farSends("0123456789");
    // With 10 characters queued and 4 wanted, the buffer gets 4 and the answer is -2, as for a
    // time-out; commResult tells the two apart. The other 6 satisfy the second call.
    EXPECT_EQ(ReceiveWithTimeout(s, m_buffer, 4, 0, 5), -2);
    EXPECT_EQ(s->commStatus, kClassWait);
    EXPECT_EQ(s->commResult, kTextDataTruncation);
    EXPECT_EQ(s->errorSeverity, kSeverityShow);
    EXPECT_EQ(stored(4), "0123");
    EXPECT_EQ(ReceiveWithTimeout(s, m_buffer, 6, 0, 5), 6);
    EXPECT_EQ(stored(6), "456789");
}

TEST_F(ReceiveTest, TimeOutAfterTheSecondTick) {
    const auto start = Clock::now();
    EXPECT_EQ(ReceiveWithTimeout(s, m_buffer, 5, 0, 2), -2);
    const auto elapsed = Clock::now() - start;
    EXPECT_EQ(s->commResult, kTextTimeout);
    EXPECT_EQ(s->commStatus, kClassWait);
    // The limit counts ticks and not elapsed time, and the wait may begin shortly before a tick,
    // so two ticks can take little more than one period. The range allows for that and for a slow
    // machine.
    EXPECT_GE(elapsed, std::chrono::milliseconds(900));
    EXPECT_LE(elapsed, std::chrono::milliseconds(2600));
    EXPECT_EQ(s->timeoutCountdown, 0);
}

TEST_F(ReceiveTest, CountZeroNeverReadsAndEndsByTimeOut) {
    farSends("xyz");
    EXPECT_EQ(ReceiveWithTimeout(s, m_buffer, 0, 0, 1), -2);
    EXPECT_EQ(s->commResult, kTextTimeout);
    EXPECT_EQ(s->receivedCount, 0);
}

TEST_F(ReceiveTest, LookOnceModes) {
    farSends("ab");
    // Looking once returns the 2 characters at hand without waiting for 5, and an empty queue
    // gives 0 instead of a time-out.
    EXPECT_EQ(ReceiveWithTimeout(s, m_buffer, 5, 0, kLookOnce), 2);
    EXPECT_EQ(ReceiveWithTimeout(s, m_buffer, 5, 0, kLookOnceAndPump), 0);
}

TEST_F(ReceiveTest, EscapeEndsTheWaitWithSequenceCancelled) {
    // The key is queued beforehand because the wait has no time limit and nothing else would end
    // it.
    pressKey(plat::vk::escape, 0x1B);
    EXPECT_EQ(ReceiveWithTimeout(s, m_buffer, 5, 0, kNoTimeLimit), -6);
    EXPECT_EQ(s->abortRequested, 1);
    EXPECT_EQ(s->escapePressed, 1);
    EXPECT_EQ(statusStrings(), std::vector<unsigned>{kTextSequenceCancelled});
}

TEST_F(ReceiveTest, QuitMessageEndsTheWaitAndAsksForTheExit) {
    s->online = 1;
    plat::postQuitMessage(0);
    EXPECT_EQ(ReceiveWithTimeout(s, m_buffer, 5, 0, kNoTimeLimit), -6);
    // The wait's own pump takes the quit message out of the queue, so exitRequested has to carry
    // the request on to the caller.
    EXPECT_EQ(s->exitRequested, 1);
    EXPECT_EQ(s->online, 0);
}

TEST_F(ReceiveTest, EchoSendsEachCharacterBack) {
    s->echoReceived = 1;
    farSends("echo");
    EXPECT_EQ(ReceiveWithTimeout(s, m_buffer, 4, 0, 2), 4);
    std::string back;
    ASSERT_TRUE(pumpUntil([&] {
        char c[16];
        const ssize_t n = read(m_far, c, sizeof c);
        // The far end does not block, so read gives -1 while nothing has arrived; such passes are
        // skipped and the pump goes on.
        if (n > 0) back.append(c, size_t(n));
        return back.size() >= 4;
    }));
    EXPECT_EQ(back, "echo");
}

TEST_F(ReceiveTest, WaitTicks) {
    EXPECT_EQ(WaitTicks(s, 0), 0);
    const auto start = Clock::now();
    EXPECT_EQ(WaitTicks(s, 1), 0);
    EXPECT_LE(Clock::now() - start, std::chrono::milliseconds(1300));
    EXPECT_EQ(s->timeoutCountdown, 0);
    // An abort already requested ends the wait with -6, while a wait of 0 ticks and one that runs
    // its course both answer 0.
    s->abortRequested = 1;
    EXPECT_EQ(WaitTicks(s, 5), -6);
}

// Calibration counts the pump's passes until its timer fires, handling what waits meanwhile:
// each of the messages queued ahead takes a pass of its own.
TEST_F(ReceiveTest, CalibrationCountsThePumpsPassesAndHandlesWhatWaits) {
    constexpr int kQueued = 500;
    for (int i = 0; i < kQueued; ++i)
        plat::postMessage(s->statusBar, um::showString, 0, plat::LParam(plat::makeLong(0, uint16_t(i))));
    EXPECT_EQ(CalibratePacing(s, s->mainWindow), 0);
    EXPECT_EQ(statusStrings().size(), size_t(kQueued));
    // The 500 messages need at least 500 passes, and a tenth of that, 50, is the lower bound; idle
    // passes can only raise the figure.
    EXPECT_GE(s->pacingLoopsPerUnit, kQueued / 10);
}

// These waits need a line whose program ends by itself, so they start from the plain fixture and
// not from the pseudo-terminal held by ReceiveTest.
class CarrierWaitTest : public CommFixture {};

TEST_F(CarrierWaitTest, CarrierLossWhileOnlineEndsTheWaitWithZero) {
    ASSERT_EQ(openMapped(3, "exec:sleep 0.3"), 0);
    s->online = 1;
    s->CarrierType = 1;
    // The loss is noticed as a change from present to absent, so the session must start with the
    // carrier marked as present. When sleep exits, the wait ends with 0, distinct from -2 for a
    // time-out and -6 for a cancel.
    s->carrierPresent = 1;
    uint8_t buffer[16];
    EXPECT_EQ(ReceiveWithTimeout(s, buffer, 5, 0, kNoTimeLimit), 0);
    EXPECT_EQ(s->online, 0);
    EXPECT_EQ(s->commStatus, kClassCarrier);
    EXPECT_EQ(s->commResult, kCodeCarrierLostInWait);
    EXPECT_EQ(s->errorSeverity, kSeverityGiveUp);
}
