/*
 * Checks the times and rates worked out from a session's line speed and transfer progress: the
 * wait for one block, the seconds left in a transfer and the bytes per second so far. Each test
 * fills a zeroed session and compares whole seconds or bytes, so the rounding down of integer
 * division is part of what is expected.
 */
#include "comm/engine/rates.h"

#include "common/session.h"
#include "tests/support/zeroed_session.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Takes the index of a speed, not the speed itself: code 3 is 2400 bps and code 5 is 9600.
std::unique_ptr<Session> SessionAt(int16_t speedCode) {
    auto session = ZeroedSession();
    session->portSettings.SpeedCode = speedCode;
    return session;
}

TEST(Rates, BlockTimeout) {
    // A character counts as ten bits, and the added second keeps short blocks from getting no
    // time: 132 / 240 is 0, plus 1.
    struct Case {
        int16_t speedCode, blockLength, seconds;
    } cases[] = {
        {3, 132, 1}, // 2400 bps: 132 / 240 + 1
        {0, 132, 5}, // 300 bps: 132 / 30 + 1
        {7, 1029, 94}, // 110 bps: 1029 / 11 + 1
        {11, 1029, 1}, // 115200 bps
        {12, 132, 13}, // 0 bps: taken as 110
        {99, 132, 13}, // a damaged speed code: the same
        {-1, 132, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speedCode);
        auto session = SessionAt(c.speedCode);
        session->blockLength = c.blockLength;
        EXPECT_EQ(BlockTimeoutSeconds(session.get()), c.seconds);
    }
}

TEST(Rates, EstimateSecondsRemaining) {
    // Once bytes have moved, the measured pace decides: 4000 in 4 seconds leaves 6000 / 1000 = 6.
    // Otherwise the line speed is used with a share for the protocol, as in 96000 / 960 = 100,
    // plus 100 / 6 = 16.
    struct Case {
        int16_t speedCode, protocol;
        int32_t size, done, elapsed, seconds;
    } cases[] = {
        {5, 1, 10000, 10000, 3, 0}, // done
        {5, 1, 10000, 12000, 3, 0}, // beyond the size
        {5, 1, 10000, 4000, 4, 6}, // 1000 bytes per second so far
        {5, 0, 9600, 0, 0, 10 + 10}, // ASCII at 9600: 9600/960 = 10, + 10/1
        {5, 1, 96000, 0, -1, 100 + 16}, // XModem: + 1/6
        {5, 7, 96000, 0, 0, 100 + 9}, // ZModem: + 1/11
        {5, 8, 96000, 0, 0, 100 + 16}, // Kermit: + 1/6
        {12, 7, 1100, 0, 0, 100 + 9}, // 0 bps taken as 110: 11 characters a second
        {5, 1, 10000, 0, 5, 10 + 1}, // elapsed time but nothing moved yet: from the line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.size << " done " << c.done << " protocol " << c.protocol);
        auto session = SessionAt(c.speedCode);
        session->currentEntry.protocol = c.protocol;
        session->transferFileSize = c.size;
        session->transferElapsed = c.elapsed;
        EXPECT_EQ(EstimateSecondsRemaining(session.get(), c.done), c.seconds);
    }
}

TEST(Rates, Throughput) {
    auto session = SessionAt(5);
    // An elapsed time of zero or less gives a rate of 0 instead of a division.
    session->transferElapsed = 0;
    EXPECT_EQ(ThroughputOf(session.get(), 5000), 0);
    session->transferElapsed = -1;
    EXPECT_EQ(ThroughputOf(session.get(), 5000), 0);
    session->transferElapsed = 4;
    EXPECT_EQ(ThroughputOf(session.get(), 5000), 1250);
}

} // namespace
