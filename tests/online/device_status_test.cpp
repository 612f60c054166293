// The replies to the far side's device-status requests: terminal type x request.

#include "app/device_status.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Reply(int16_t type, int16_t request, int16_t row = 3, int16_t column = 17) {
    char out[kLongestStatusReply] = {};
    const int n = DeviceStatusText(type, request, row, column, out);
    // Takes the returned length and not a terminator, so a request without a reply gives "".
    return std::string(out, size_t(n));
}

TEST(DeviceStatusReply, TypeByRequest) {
    // Type 1 answers all three requests, type 0 only the position, type 3 the identity and the
    // position, and types 2 and 4 stay silent.
    const struct {
        int16_t type;
        const char* identify; // request 0
        const char* status; // request 5
        const char* position; // request 6, cursor at row 3, column 17
    } cases[] = {
        {0, "", "", "\033[3;17R"}, {1, "\033[?1;2c", "\033[0n", "\033[3;17R"},
        {2, "", "", ""},           {3, "\033[?7;5;1c", "", "\033[3;17R"},
        {4, "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        EXPECT_EQ(Reply(c.type, 0), c.identify);
        EXPECT_EQ(Reply(c.type, 5), c.status);
        EXPECT_EQ(Reply(c.type, 6), c.position);
        for (int16_t other : {1, 4, 7, 15, -1}) EXPECT_EQ(Reply(c.type, other), "") << other;
    }
}

TEST(DeviceStatusReply, PositionOfTheLargestScreen) {
    // Two-digit rows and three-digit columns make nine characters, which kLongestStatusReply has
    // to hold.
    EXPECT_EQ(Reply(1, 6, 50, 240), "\033[50;240R");
    // Numbers go out without padding, and the top left corner is 1;1.
    EXPECT_EQ(Reply(0, 6, 1, 1), "\033[1;1R");
}

} // namespace
