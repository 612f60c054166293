// ASCII send and receive against plain programs on the far side of the simulated line: a
// file a peer cats arrives byte for byte and ends by silence or a Ctrl-Z; a file sent
// arrives byte for byte at the transmit budget's pace; the far side's XOFF holds a send
// as long as it likes, and its XON lets it finish; Cancel ends either direction at once.

#include "../transfer_run.h"

#include "comm/engine/engine.h"
#include "platform/timer.h"

#include <chrono>
#include <cstdio>
#include <sstream>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int16_t kAscii = 0;
constexpr int16_t kFlowNone = 0;
constexpr int16_t kFlowXonXoff = 3;

// Plain text with both line ends, tabs and a long line.
std::string TextLines(size_t size) {
    std::string text;
    for (int line = 0; text.size() < size; ++line) {
        text += "line " + std::to_string(line) + "\tof the file";
        if (line % 7 == 0) text += std::string(150, 'x');
        text += line % 3 == 0 ? "\r\n" : "\n";
    }
    text.resize(size);
    return text;
}

// Every byte value but Ctrl-Z: 0x9A among them, which a seven-bit test takes for it.
std::string EveryByteButCtrlZ() {
    std::string bytes;
    for (int round = 0; round < 4; ++round)
        for (int b = 0; b < 256; ++b)
            if (b != 0x1A) bytes.push_back(char(b));
    return bytes;
}

// A megabyte of random bytes, its Ctrl-Zs made letters.
std::string RandomWithoutCtrlZ() {
    std::string bytes = RandomBytes(1 << 20, 5);
    for (char& b : bytes)
        if (b == '\x1A') b = 'z';
    return bytes;
}

std::string UpToCtrlZ(const std::string& bytes) {
    const size_t at = bytes.find('\x1A');
    return at == std::string::npos ? bytes : bytes.substr(0, at + 1);
}

struct Taken {
    uint64_t bytes;
    long ms;
};

// The simulator's record of one direction: how many bytes the line had taken from its
// writer, and when.
std::vector<Taken> TimelineOf(const std::string& path, char direction) {
    std::vector<Taken> taken;
    std::istringstream lines(ReadWholeFile(path));
    char name = 0;
    Taken a{};
    while (lines >> name >> a.bytes >> a.ms)
        if (name == direction) taken.push_back(a);
    return taken;
}

// Sets up a timer that presses Cancel after ms.
void CancelAfter(TransferTest* test, plat::Hwnd window, unsigned ms) {
    static TransferTest* current;
    current = test;
    plat::setTimer(window, 89, ms, [](plat::Hwnd hwnd, uint16_t, unsigned id, uint32_t) {
        plat::killTimer(hwnd, id);
        current->pressCancel();
    });
}

class AsciiTest : public TransferTest {
protected:
    std::string timelinePath() const { return m_root + "/timeline"; }
    std::string line(const std::string& options) const { return options + " --timeline " + timelinePath(); }
};

struct ReceiveCase {
    const char* label;
    std::string (*contents)();
    const char* line;
    int16_t silenceSeconds; // the preference's time-out
};

const ReceiveCase kReceives[] = {
    {"text_then_silence", [] { return TextLines(5000); }, "--bps 115200", 2},
    {"every_byte_but_ctrl_z", EveryByteButCtrlZ, "--bps 115200", 2},
    {"megabyte_unpaced", RandomWithoutCtrlZ, "", 2},
    // A Ctrl-Z ends the receive at once, long before the silence would.
    {"ctrl_z_in_the_middle", [] { return TextLines(3000) + '\x1A' + TextLines(2000); }, "--bps 115200", 30},
    {"empty_line_ends", [] { return std::string("\r\n\r\n\n\n") + '\x1A'; }, "--bps 115200", 30},
};

class AsciiReceive : public AsciiTest, public ::testing::WithParamInterface<ReceiveCase> {};

TEST_P(AsciiReceive, WritesWhatArrivesUntilCtrlZOrSilence) {
    const ReceiveCase& c = GetParam();
    const std::string contents = c.contents();
    WriteWholeFile(m_theirs + "/x.txt", contents);
    s->preferences.timeoutSeconds = c.silenceSeconds;

    // The peer stays on the line after its file, so only the silence ends our receive.
    startPeer("sh -c 'cat x.txt; sleep 40'", m_theirs, line(c.line));
    const auto start = Clock::now();
    const int16_t run = receive(kAscii, "x.txt");
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - start).count();

    EXPECT_EQ(run, kStepCompleted);
    EXPECT_EQ(s->transferOk, 1);
    EXPECT_EQ(s->transferFile, -1) << "the file is closed";
    const std::string received = ReadWholeFile(m_ours + "/x.txt");
    const std::string expected = UpToCtrlZ(contents);
    EXPECT_EQ(received.size(), expected.size());
    EXPECT_TRUE(received == expected) << "the file differs";
    EXPECT_EQ(s->filePosition, int32_t(expected.size()));
    EXPECT_LT(seconds, 25) << "the end came late";
}

INSTANTIATE_TEST_SUITE_P(Peer, AsciiReceive, ::testing::ValuesIn(kReceives),
                         [](const ::testing::TestParamInfo<ReceiveCase>& info) {
                             return std::string(info.param.label);
                         });

TEST_F(AsciiTest, CancelEndsAReceiveAndKeepsWhatCame) {
    const std::string contents = TextLines(400000); // about 35 s at 115200 bits per second
    WriteWholeFile(m_theirs + "/x.txt", contents);
    s->preferences.timeoutSeconds = 30;
    CancelAfter(this, s->mainWindow, 2000);
    startPeer("sh -c 'cat x.txt; sleep 40'", m_theirs, line("--bps 115200"));
    const auto start = Clock::now();
    const int16_t run = receive(kAscii, "x.txt");
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - start).count();

    EXPECT_EQ(run, kStepCompleted);
    EXPECT_EQ(s->transferOk, 0);
    EXPECT_EQ(s->scriptResult, 31043);
    EXPECT_LT(seconds, 8);
    const std::string received = ReadWholeFile(m_ours + "/x.txt");
    EXPECT_GT(received.size(), 10000u) << "what came before the cancel is kept";
    EXPECT_LT(received.size(), contents.size());
    EXPECT_EQ(contents.compare(0, received.size(), received), 0) << "the kept part differs";
    EXPECT_EQ(s->filePosition, int32_t(received.size()));
}

struct SendCase {
    const char* label;
    std::string (*contents)();
    bool measurePace;
};

const SendCase kSends[] = {
    {"text_paced", [] { return TextLines(8192); }, true},
    {"empty", [] { return std::string(); }, false},
    {"every_byte_but_ctrl_z", EveryByteButCtrlZ, false},
    // Up to and including the Ctrl-Z, nothing after it.
    {"ctrl_z_in_the_middle", [] { return TextLines(1500) + '\x1A' + TextLines(3000); }, false},
};

class AsciiSend : public AsciiTest, public ::testing::WithParamInterface<SendCase> {};

TEST_P(AsciiSend, ArrivesByteForByteAtTheBudgetsPace) {
    const SendCase& c = GetParam();
    const std::string contents = c.contents();
    const std::string expected = UpToCtrlZ(contents);
    WriteWholeFile(m_ours + "/x.txt", contents);

    // The peer takes what it expects, then anything more that comes within two seconds.
    startPeer("sh -c 'head -c " + std::to_string(expected.size()) + " > got; timeout 2 cat >> got; exit 0'", m_theirs,
              line("--bps 115200"));
    const int16_t run = send(kAscii, {m_ours + "/x.txt"});
    const int peer = peerStatus(20);

    EXPECT_EQ(run, kStepCompleted);
    EXPECT_EQ(s->transferOk, 1);
    EXPECT_EQ(peer, 0);
    EXPECT_EQ(s->transferFile, -1) << "the file is closed";
    EXPECT_EQ(s->filePosition, int32_t(expected.size()));
    const std::string got = ReadWholeFile(m_theirs + "/got");
    EXPECT_EQ(got.size(), expected.size());
    EXPECT_TRUE(got == expected) << "the peer got other bytes";

    if (!c.measurePace) return;
    // 2048 bytes a second after the first 1024: about 3.5 s, where the line alone would
    // take 0.7 s. Asserted loosely: the second's ticks are not exact.
    const std::vector<Taken> sent = TimelineOf(timelinePath(), 'A');
    ASSERT_FALSE(sent.empty());
    const long span = sent.back().ms - sent.front().ms;
    const double rate = double(expected.size() - 1024) * 1000.0 / double(span > 0 ? span : 1);
    std::printf("ascii send: %zu bytes over %ld ms, %.0f bytes/s after the first block\n", expected.size(), span, rate);
    EXPECT_GT(span, 2500);
    EXPECT_LT(span, 6000);
    EXPECT_GT(rate, 1200.0);
    EXPECT_LT(rate, 3200.0);
}

INSTANTIATE_TEST_SUITE_P(Peer, AsciiSend, ::testing::ValuesIn(kSends),
                         [](const ::testing::TestParamInfo<SendCase>& info) { return std::string(info.param.label); });

struct HoldCase {
    const char* label;
    int16_t flowControl;
    bool holds; // the XOFF holds the send (else it is data like any other)
};

const HoldCase kHolds[] = {
    {"xon_xoff_flow", kFlowXonXoff, true},
    {"no_flow_control", kFlowNone, false},
};

class AsciiHold : public AsciiTest, public ::testing::WithParamInterface<HoldCase> {};

// The peer takes 3000 bytes, sends XOFF, reads nothing for five seconds, sends XON and
// takes the rest.
TEST_P(AsciiHold, XoffForFiveSecondsThenXonCompletes) {
    const HoldCase& c = GetParam();
    const std::string contents = TextLines(12000);
    WriteWholeFile(m_ours + "/x.txt", contents);
    s->portSettings.FlowControl = c.flowControl;

    startPeer("sh -c 'dd bs=1 count=3000 status=none > got; printf \"\\023\"; sleep 5; printf \"\\021\"; head -c " +
                  std::to_string(contents.size() - 3000) + " >> got'",
              m_theirs, line("--bps 115200"));
    const auto start = Clock::now();
    const int16_t run = send(kAscii, {m_ours + "/x.txt"});
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - start).count();
    const int peer = peerStatus(20);

    EXPECT_EQ(run, kStepCompleted);
    EXPECT_EQ(s->transferOk, 1) << "the hold ended the send";
    EXPECT_EQ(peer, 0);
    EXPECT_TRUE(ReadWholeFile(m_theirs + "/got") == contents) << "the peer got other bytes";

    const std::vector<Taken> toUs = TimelineOf(timelinePath(), 'B');
    ASSERT_EQ(toUs.size(), 2u) << "XOFF and XON cross one at a time";
    const long xoff = toUs[0].ms, xon = toUs[1].ms;
    EXPECT_GT(xon - xoff, 4500);
    // What we had written when the XOFF came has been taken by the line within a second;
    // after that a held send writes nothing until the XON.
    uint64_t duringHold = 0, beforeHold = 0;
    for (const Taken& a : TimelineOf(timelinePath(), 'A')) {
        if (a.ms <= xoff + 1200) beforeHold = a.bytes;
        if (a.ms < xon) duringHold = a.bytes - beforeHold;
    }
    std::printf("ascii hold: %llu bytes before the hold, %llu during it, %lld s in all\n",
                (unsigned long long)beforeHold, (unsigned long long)duringHold, (long long)seconds);
    if (c.holds) {
        EXPECT_EQ(duringHold, 0u) << "the send went on while held";
        EXPECT_LT(beforeHold, contents.size());
        EXPECT_GE(seconds, 5);
    } else {
        EXPECT_GT(duringHold, 2048u) << "without flow control an XOFF is only data";
    }
}

INSTANTIATE_TEST_SUITE_P(Peer, AsciiHold, ::testing::ValuesIn(kHolds),
                         [](const ::testing::TestParamInfo<HoldCase>& info) { return std::string(info.param.label); });

TEST_F(AsciiTest, CancelEndsASendAtOnce) {
    const std::string contents = TextLines(100000); // about 50 s at the budget's pace
    WriteWholeFile(m_ours + "/x.txt", contents);
    CancelAfter(this, s->mainWindow, 2000);
    startPeer("sh -c 'cat > got'", m_theirs, line("--bps 115200"));
    const auto start = Clock::now();
    const int16_t run = send(kAscii, {m_ours + "/x.txt"});
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - start).count();

    EXPECT_EQ(run, kStepCompleted);
    EXPECT_EQ(s->transferOk, 0);
    EXPECT_EQ(s->scriptResult, 31043);
    EXPECT_EQ(s->transferFile, -1) << "the file is closed";
    EXPECT_LT(seconds, 6);
    pumpUntil([] { return false; }, 1000);
    const std::string got = ReadWholeFile(m_theirs + "/got");
    EXPECT_GT(got.size(), 1000u);
    EXPECT_LT(got.size(), 20000u) << "the send went on after the cancel";
    EXPECT_EQ(contents.compare(0, got.size(), got), 0);
}

} // namespace
