/*
 * Checks the conversions between CP437 codes, Unicode and UTF-8 in both directions, from single
 * glyphs to whole strings, including text that has no CP437 form.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp437, KnownGlyphs) {
    struct Case {
        uint8_t code;
        char32_t unicode;
    };
    const Case cases[] = {
        {0x00, U' '}, {0x01, U'☺'}, {0x03, U'♥'}, {0x0E, U'♫'}, {0x1B, U'←'}, {0x1F, U'▼'},
        {0x41, U'A'}, {0x7F, U'⌂'}, {0x9C, U'£'}, {0xB0, U'░'}, {0xB3, U'│'}, {0xC4, U'─'},
        {0xDA, U'┌'}, {0xDB, U'█'}, {0xDF, U'▀'}, {0xE3, U'π'}, {0xF8, U'°'}, {0xFF, U'\u00A0'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.code));
        EXPECT_EQ(plat::cp437ToUnicode(c.code), c.unicode);
    }
}

TEST(Cp437, EveryCodeButZeroRoundTrips) {
    for (int code = 1; code < 256; ++code) {
        SCOPED_TRACE(code);
        EXPECT_EQ(plat::unicodeToCp437(plat::cp437ToUnicode(uint8_t(code))), code);
    }
    // Code 0 also becomes a space, and a space goes back to 0x20, so 0 cannot round trip.
    EXPECT_EQ(plat::unicodeToCp437(U' '), 0x20);
}

TEST(Cp437, Utf8BothWays) {
    const uint8_t art[] = {0xC9, 0xCD, 0xBB, 0x01, 'x', 0x7F};
    const std::string utf8 = plat::cp437ToUtf8(art, sizeof art);
    EXPECT_EQ(utf8, "╔═╗☺x⌂");
    EXPECT_EQ(plat::utf8ToCp437(utf8), std::string(reinterpret_cast<const char*>(art), sizeof art));
}

TEST(Cp437, Utf8WithoutAGlyphOrBrokenBecomesReplacement) {
    EXPECT_EQ(plat::utf8ToCp437("a€b"), "a?b");
    // The cut-off euro sign gives one mark for each stray byte, two here, where the whole
    // three-byte character above gives one.
    EXPECT_EQ(plat::utf8ToCp437("a\xE2\x82"), "a??");
    EXPECT_EQ(plat::utf8ToCp437("\xFF\xC3"), "??");
    EXPECT_EQ(plat::utf8ToCp437("é", '_'), "\x82");
}

} // namespace
