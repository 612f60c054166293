// The automatic download: a ZMODEM sender's request found in terminal data however the
// blocks split it, never while a transfer runs or with the option off.

#include "common/session.h"
#include "transfer/zmodem/auto_download.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Split after \x18 because a hex escape takes every hex digit that follows, and B00 would be read
// as part of it.
const std::string kRequest = "**\x18"
                             "B00";

struct Split {
    const char* label;
    std::vector<std::string> blocks;
    int foundInBlock; // -1: never
    // How much of the block comes before the request and still goes to the screen: 12 for "rz
    // waiting" with its CR and LF, 1 for the extra pad in front of the two that count.
    int displayBytes; // of that block
};

const Split kSplits[] = {
    {"whole_at_start", {kRequest + "0000000000000000\r\n"}, 0, 0},
    {"after_text", {"rz waiting\r\n" + kRequest}, 0, 12},
    {"split_after_one",
     {"abc*",
      "*\x18"
      "B00"},
     1,
     0},
    {"split_after_five",
     {"**\x18"
      "B0",
      "0"},
     1,
     0},
    {"one_byte_blocks", {"x", "*", "*", "\x18", "B", "0", "0"}, 6, 0},
    {"extra_pad_before",
     {"***\x18"
      "B00"},
     0,
     1},
    {"broken_by_text",
     {"**\x18"
      "B",
      "x0"},
     -1,
     0},
    {"half_then_other_half_late", {"**\x18", "hello", "B00"}, -1, 0},
    {"other_frame_type",
     {"**\x18"
      "B01"},
     -1,
     0},
    {"upper_case_hex_is_no_request",
     {"**\x18"
      "b00"},
     -1,
     0},
};

class AutoDownload : public ::testing::TestWithParam<Split> {
protected:
    void SetUp() override {
        m_session = std::make_unique<Session>();
        s = m_session.get();
        s->zmodemOptions.autoDownload = 1;
        // Starts at a protocol other than 7, so that a switch made by the detector can be seen.
        s->protocol = 1;
    }
    std::unique_ptr<Session> m_session;
    Session* s = nullptr;
};

TEST_P(AutoDownload, FindsTheRequestAcrossBlocks) {
    const Split& c = GetParam();
    int foundIn = -1;
    int shown = -1;
    for (size_t i = 0; i < c.blocks.size(); ++i) {
        const std::string& block = c.blocks[i];
        const ZmodemStart start =
            DetectZmodemStart(s, reinterpret_cast<const uint8_t*>(block.data()), int(block.size()));
        if (start.found) {
            foundIn = int(i);
            shown = start.displayBytes;
            break;
        }
        // A block that does not complete the request is shown whole, even when it ends in the
        // beginning of one: "abc*" gives 4. That is why the block completing a split request has 0
        // bytes to show.
        EXPECT_EQ(start.displayBytes, int(block.size()));
    }
    EXPECT_EQ(foundIn, c.foundInBlock);
    if (c.foundInBlock >= 0) {
        EXPECT_EQ(shown, c.displayBytes);
        // Finding the request also selects protocol 7; without one the choice stays as it was.
        EXPECT_EQ(s->protocol, 7);
    } else {
        EXPECT_EQ(s->protocol, 1);
    }
}

// The labels become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Splits, AutoDownload, ::testing::ValuesIn(kSplits),
                         [](const ::testing::TestParamInfo<Split>& info) { return std::string(info.param.label); });

// A plain TEST_F on the parameterized fixture: it runs once and must not call GetParam, which has
// no value here.
TEST_F(AutoDownload, StaysQuietWhenOffOrDuringATransfer) {
    const auto feed = [&] {
        return DetectZmodemStart(s, reinterpret_cast<const uint8_t*>(kRequest.data()), int(kRequest.size())).found;
    };
    s->zmodemOptions.autoDownload = 0;
    EXPECT_FALSE(feed());
    s->zmodemOptions.autoDownload = 1;
    s->currentRow = 3; // a transfer's table is running: its data is no request
    EXPECT_FALSE(feed());
    s->currentRow = -1;
    // The same bytes are found now, so the two refusals came from the option and the row, not from
    // the data.
    EXPECT_TRUE(feed());
}

// A request half seen before a transfer does not complete with the first bytes after it.
TEST_F(AutoDownload, AMatchDoesNotSurviveATransfer) {
    const std::string half = "**\x18";
    DetectZmodemStart(s, reinterpret_cast<const uint8_t*>(half.data()), 3);
    s->currentRow = 2;
    // This call is what the detector sees of the transfer, and it must drop the three bytes
    // matched so far. If they were kept, B00 would complete the request below.
    DetectZmodemStart(s, reinterpret_cast<const uint8_t*>("x"), 1);
    s->currentRow = -1;
    const std::string rest = "B00";
    EXPECT_FALSE(DetectZmodemStart(s, reinterpret_cast<const uint8_t*>(rest.data()), 3).found);
}

} // namespace
