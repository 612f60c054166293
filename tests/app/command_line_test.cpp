#include "app/startup.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CommandLine, ScannedLeftToRight) {
    struct Case {
        const char* line;
        bool trace;
        const char* script;
        const char* scriptPath = nullptr; // the whole name, when it differs from script
    } cases[] = {
        {"", false, ""},
        {"*", true, ""},
        {"* -shost", true, "host"},
        {"-shost *", true, "host"},
        {"-Shost", false, "host"},
        {"-S", false, ""}, // an empty script starts nothing
        {"-S *", true, ""},
        {"-sabcdefghijklmnop", false, "abcdefghijklm", "abcdefghijklmnop"}, // cut after 13, kept whole
        {"-sabcdefghijklmn* *", true, "abcdefghijklm", "abcdefghijklmn*"}, // a star inside the name is the name's
        {"-s/tmp/ostra-app-s2tsSv/job.osp", false, "/tmp/ostra-ap", "/tmp/ostra-app-s2tsSv/job.osp"}, // "-s" inside a path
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
        EXPECT_EQ(std::string(parsed.scriptPath), c.scriptPath ? c.scriptPath : c.script);
    }
}

TEST(CommandLine, NullLineIsEmpty) {
    CommandLine parsed = ParseCommandLine(nullptr);
    EXPECT_FALSE(parsed.traceOn);
    EXPECT_EQ(parsed.script[0], '\0');
}

} // namespace
