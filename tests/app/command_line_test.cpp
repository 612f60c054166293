#include "app/startup.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CommandLine, ScannedLeftToRight) {
    struct Case {
        const char* line;
        bool trace;
        const char* script;
    } cases[] = {
        {"", false, ""},
        {"*", true, ""},
        {"* -shost", true, "host"},
        {"-shost *", true, "host"},
        {"-Shost", false, "host"},
        {"-S", false, ""}, // an empty script starts nothing
        {"-S *", true, ""},
        {"-sabcdefghijklmnop", false, "abcdefghijklm"}, // cut after 13; the rest is scanned
        {"-sabcdefghijklm*", false, "abcdefghijklm"}, // the 14th character is skipped
        {"-sabcdefghijklmn*", true, "abcdefghijklm"}, // a star after it counts
        {"-sfirst -ssecond", false, "second"}, // the last -s wins
        {"-sfirst -S", false, ""},
        {"-*", false, ""}, // "-" skips the next character
        {"-x*", true, ""},
        {"script.osp", false, ""}, // everything else is ignored
        {"-", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        CommandLine parsed = ParseCommandLine(c.line);
        EXPECT_EQ(parsed.traceOn, c.trace);
        EXPECT_EQ(std::string(parsed.script), c.script);
    }
}

TEST(CommandLine, NullLineIsEmpty) {
    CommandLine parsed = ParseCommandLine(nullptr);
    EXPECT_FALSE(parsed.traceOn);
    EXPECT_EQ(parsed.script[0], '\0');
}

} // namespace
