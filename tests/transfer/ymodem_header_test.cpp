// Header block 0 as senders write it, and as bad ones do.

#include "transfer/xymodem/ymodem_header.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A rejected block is checked by valid alone, so the other expected fields count only where valid
// is true.
struct HeaderCase {
    const char* label;
    std::string data; // the start of the 128 data bytes; the rest is zero
    bool valid, endOfBatch, lengthKnown;
    std::string name;
    int32_t length;
};

TEST(YmodemHeader, ReadsWhatSendersWrite) {
    // The NUL and the digits after it stand in separate literals, since \01000 in one would be
    // read as the octal escape \010 followed by 00. The explicit length keeps what follows the
    // NUL: 5 + 1 + 4 = 10 for a.txt and 1000.
    const HeaderCase cases[] = {
        {"ours",
         std::string("a.txt\0"
                     "1000",
                     10),
         true, false, true, "a.txt", 1000},
        {"lrzsz fields after the length",
         std::string("b\0"
                     "10000000 14717233271 100644 0 1 10000000",
                     42),
         true, false, true, "b", 10000000},
        {"no length", std::string("c\0", 2), true, false, false, "c", 0},
        {"end of batch", std::string(), true, true, false, "", 0},
        {"no NUL in the block", std::string(128, 'x'), false, false, false, "", 0},
        {"a length of 40 digits", std::string("d\0", 2) + std::string(40, '9'), false, false, false, "d", 0},
        {"a length that is no number",
         std::string("e\0"
                     "abc",
                     5),
         false, false, false, "e", 0},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.label);
        // The zeroes supply the NUL after short data; the case of 128 x fills the block and leaves
        // none. A case may hold at most 128 bytes, since the copy takes all of data.
        uint8_t block[128] = {};
        std::copy(c.data.begin(), c.data.end(), block);
        const HeaderInfo info = ParseHeader(block, 128);
        EXPECT_EQ(info.valid, c.valid);
        if (!info.valid) continue;
        EXPECT_EQ(info.endOfBatch, c.endOfBatch);
        EXPECT_EQ(info.lengthKnown, c.lengthKnown);
        EXPECT_EQ(info.name, c.name);
        EXPECT_EQ(info.length, c.length);
    }
}

} // namespace
