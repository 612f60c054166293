/*
 * Fixes the results of the small string and memory helpers where they part from the C library
 * functions they resemble. Each test is independent and works on literals or on its own local
 * buffers.
 */
#include "kit/util/util_api.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(Strings, Lstrchr) {
    const char* text = "abc";
    EXPECT_EQ(LSTRCHR(text, 'b'), text + 1);
    // A character that is not found gives the terminator's address, not null, so callers have to
    // test what the pointer points at.
    EXPECT_EQ(LSTRCHR(text, 'x'), text + 3);
    EXPECT_EQ(*LSTRCHR(text, 'x'), '\0');
}

// LATOI and LATOL stop at the first non-digit, a minus included. LATOI2 counts every character as
// a digit: "12x4" is 1200 + 720 + 4 = 1924, and "-5" is -30 + 5 = -25.
TEST(Strings, Numbers) {
    struct Case {
        const char* text;
        int16_t latoi;
        int32_t latol;
        int16_t latoi2;
    } cases[] = {
        {"123", 123, 123, 123},
        {"12x4", 12, 12, int16_t(12 * 100 + ('x' - '0') * 10 + 4)},
        {"-5", 0, 0, int16_t(('-' - '0') * 10 + 5)},
        {"", 0, 0, 0},
        {"70000", 4464, 70000, 4464},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LATOI(c.text), c.latoi);
        EXPECT_EQ(LATOL(c.text), c.latol);
        EXPECT_EQ(LATOI2(c.text), c.latoi2);
    }
}

TEST(Strings, Memory) {
    char a[8] = "abcdefg";
    // Here 1 means equal and 0 different, unlike memcmp; a count of zero or below counts as equal.
    EXPECT_EQ(LMEMCMP(a, "abcxxxx", 3), 1);
    EXPECT_EQ(LMEMCMP(a, "abcxxxx", 4), 0);
    EXPECT_EQ(LMEMCMP(a, "zzz", 0), 1);
    EXPECT_EQ(LMEMCMP(a, "zzz", -3), 1);
    // Source and target overlap by four bytes, so this fails if the copy overwrites bytes it has
    // yet to read.
    EXPECT_EQ(LMEMMOVE(a + 1, a, 5), a + 1);
    EXPECT_STREQ(a, "aabcdeg");
    EXPECT_EQ(LMEMSET(a, 'z', 2), a);
    EXPECT_EQ(LMEMCPY(a + 2, "12", 2), a + 2);
    EXPECT_STREQ(a, "zz12deg");
}

TEST(Strings, FileAndPathNames) {
    struct Case {
        const char* path;
        const char* file;
        const char* directory;
    } cases[] = {
        {"/home/user/file.txt", "file.txt", "/home/user/"},
        {"dir/file.txt", "file.txt", "dir/"},
        {"/file.txt", "file.txt", "/"},
        {"file.txt", "file.txt", nullptr},
        {"/home/", "", "/home/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        char path[64];
        std::strcpy(path, c.path);
        EXPECT_STREQ(GETFILENAME(path), c.file);
        // GETPATHNAME cuts the buffer after its last slash, so the file name must be read first
        // and the path must be a writable copy. Without a slash it returns null and leaves the
        // text alone.
        char* directory = GETPATHNAME(path);
        if (c.directory) {
            EXPECT_EQ(directory, path);
            EXPECT_STREQ(path, c.directory);
        } else {
            EXPECT_EQ(directory, nullptr);
            EXPECT_STREQ(path, c.path);
        }
    }
}

} // namespace
