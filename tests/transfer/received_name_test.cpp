// A name sent by the far side never leads out of the receive directory.

#include "transfer/received_name.h"

#include <gtest/gtest.h>

namespace {

struct NameCase {
    std::string sent;
    std::string stored;
};

TEST(ReceivedName, StaysInTheReceiveDirectory) {
    // Only the part after the last slash, backslash or colon survives, and "." or ".." becomes
    // empty. Control characters turn into '_' one for one. The literal is split because "\x01b"
    // would be read as a single character.
    const NameCase cases[] = {
        {"plain.txt", "plain.txt"},
        {"With Space.TXT", "With Space.TXT"},
        {"../x.txt", "x.txt"},
        {"/etc/passwd", "passwd"},
        {"..\\..\\x.txt", "x.txt"},
        {"c:x.txt", "x.txt"},
        {"a/..", ""},
        {"..", ""},
        {".", ""},
        {"", ""},
        {"dir/", ""},
        {std::string("a\x01"
                     "b\x1b"
                     "c\x7f",
                     6),
         "a_b_c_"},
        {std::string("new\nline"), "new_line"},
    };
    for (const NameCase& c : cases) EXPECT_EQ(SafeReceivedName(c.sent), c.stored) << c.sent;
}

TEST(ReceivedName, LongNamesAreCut) {
    // 300 must stay above kLongestReceivedName, or nothing would be cut and the comparison would
    // fail.
    const std::string name = SafeReceivedName(std::string(300, 'n'));
    EXPECT_EQ(name, std::string(kLongestReceivedName, 'n'));
}

} // namespace
