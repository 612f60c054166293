/*
 * Pins down how ScanFields splits a text by a format and stores the fields in its targets in
 * order. The character after a conversion ends that field, and the letter sets both how the text
 * is read and the width its target must have. The cases cover odd digits, short input, narrow
 * targets and surplus fields.
 */
#include "kit/util/util_api.h"

#include <gtest/gtest.h>

namespace {

TEST(Scan, ReadsEachFieldUpToItsDelimiter) {
    int16_t a = 0, b = 0;
    char text[32] = "";
    // The comma ends the first number, but the text field ends at the tilde, so the comma inside
    // "abc, d" stays part of it.
    EXPECT_EQ(ScanFields("12,~abc, d~,7", "%d,~%s~,%d", a, text, b), 1);
    EXPECT_EQ(a, 12);
    EXPECT_STREQ(text, "abc, d");
    EXPECT_EQ(b, 7);
}

// For %d a minus anywhere negates and other non-digits are skipped: "1-2" gives -12 and "x4y2"
// gives 42. Results wrap to the target's width, so 70000 - 65536 = 4464 and 300 - 256 = 44. %u
// drops the minus. %b does not skip letters: "1a" is 10 + 49 = 59.
TEST(Scan, NumberFields) {
    struct Case {
        const char* input;
        const char* format;
        int32_t expected;
    } cases[] = {
        {"-5", "%d", -5},
        {"5", "%d", 5},
        {"1-2", "%d", -12},
        {"x4y2", "%d", 42},
        {"", "%d", 0},
        {"70000", "%d", 4464},
        {"32768", "%u", 32768},
        {"-7", "%u", 7},
        {"16777215", "%l", 16777215},
        {"-100000", "%l", -100000},
        {"126", "%b", 126},
        {"300", "%b", 44},
        {"1a", "%b", uint8_t(10 + ('a' - '0'))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + c.input);
        int16_t word = 0;
        int32_t dword = 0;
        uint8_t byte = 0;
        switch (c.format[1]) {
        case 'l':
            ScanFields(c.input, c.format, dword);
            EXPECT_EQ(dword, c.expected);
            break;
        case 'b':
            ScanFields(c.input, c.format, byte);
            EXPECT_EQ(byte, c.expected);
            break;
        case 'u':
            ScanFields(c.input, c.format, word);
            // The target is a signed word, so 32768 has to be read back as unsigned to compare
            // equal.
            EXPECT_EQ(uint16_t(word), c.expected);
            break;
        default:
            ScanFields(c.input, c.format, word);
            EXPECT_EQ(word, c.expected);
            break;
        }
    }
}

TEST(Scan, FieldsBeyondAShortValueAreUntouched) {
    int16_t a = 9, b = 9, c = 9;
    ScanFields("1,2", "%d,%d,%d", a, b, c);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 9);
    // Empty input stores nothing, so the 1 from the scan above remains. The empty case in the
    // number table gives 0 only because its target starts at 0.
    ScanFields("", "%d", a);
    EXPECT_EQ(a, 1);
}

TEST(Scan, TextStopsAtItsTargetsWidth) {
    char small[5];
    int16_t after = 0;
    std::string longText(200, 'x');
    std::string input = "~" + longText + "~,3";
    char guard[8] = "guard";
    ScanFields(input.c_str(), "~%s~,%d", small, after);
    // Five bytes hold four characters and the terminator. The rest of the long field is still
    // passed over up to its closing tilde, which is why the 3 after it is found.
    EXPECT_STREQ(small, "xxxx");
    EXPECT_STREQ(guard, "guard");
    EXPECT_EQ(after, 3);
    char named[4];
    const ScanTarget targets[] = {ScanText(named, sizeof named)};
    ScanFields("abcdef", "%s", std::span<const ScanTarget>(targets));
    EXPECT_STREQ(named, "abc");
}

TEST(Scan, ExtraFieldsAndUnknownConversionsTakeNoTarget) {
    int16_t a = 0, b = 0;
    // The unknown %x passes over the 2 without using up a target, so the third field goes to b.
    ScanFields("1,2,3,4,5", "%d,%x,%d", a, b);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 3);
    int16_t only = 0;
    ScanFields("1,2,3,4,5,6,7,8,9,10", "%d,%d,%d", only);
    EXPECT_EQ(only, 1);
}

TEST(Scan, ALastTextFieldRunsToTheEndOfTheInput) {
    char text[32];
    ScanFields("/home/a,b/c", "%s", text);
    EXPECT_STREQ(text, "/home/a,b/c");
}

TEST(Scan, AConversionIntoAnotherWidthStoresNothing) {
    uint8_t byte = 7;
    char text[4] = "abc";
    // %d stores only into a 16-bit target; the byte and the character array both keep their old
    // contents.
    ScanFields("5,6", "%d,%d", byte, text);
    EXPECT_EQ(byte, 7);
    EXPECT_STREQ(text, "abc");
}

TEST(Scan, NonPercentFormatCharactersAreNotCompared) {
    int16_t a = 0;
    char text[8] = "";
    // The leading tilde in the format passes over the X although they differ.
    ScanFields("X12~Y", "~%d~%s", a, text);
    EXPECT_EQ(a, 12);
    EXPECT_STREQ(text, "Y");
}

} // namespace
