// Modems that misbehave: rings or garbage without end, or nothing at all. Every wait ends
// by its time-out however much arrives, and Escape ends the waits without one.

#include "scripted_modem.h"

#include "comm/error_report.h"
#include "modem/modem_states.h"
#include "modem/modem_tables.h"
#include "modem/reply_reader.h"

#include <string>

namespace {

class ModemBadInputTest : public ScriptedModemTest {};

} // namespace

TEST_F(ModemBadInputTest, AWaitForOkEndsByItsTimeOutWhateverKeepsArriving) {
    struct Case {
        const char* name;
        std::string flood;
    };
    const Case cases[] = {
        {"rings without end", "\\r\\nRING\\r\\n"},
        {"garbage without line ends", "\\x01#@!%&*()_+{}|<>?~~~~"},
        {"long lines", std::string(300, 'Z') + "\\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        startModem({"--flood", c.flood});
        EXPECT_EQ(WaitForWord(s, s->workBuffer, 40, 2, "OK", true), -2);
        EXPECT_EQ(s->commResult, kTextTimeout);
        TearDown();
    }
}

TEST_F(ModemBadInputTest, EscapeEndsADialWaitFloodedWithRings) {
    startModem({"--flood", "\\r\\nRING\\r\\n"});
    int32_t countdown = -1;
    escapeInState(kDialReply, &countdown);
    EXPECT_EQ(runTable(DialTable), kStepFatal);
    EXPECT_EQ(s->abortRequested, 1);
}

TEST_F(ModemBadInputTest, ALineLongerThanTheMaximumIsCutAndItsRestBeginsTheNext) {
    startModem({"--start", "~300;ABCDEFGHIJ\\rOK\\rXY"});
    uint8_t line[6];
    EXPECT_EQ(ReadResponseLine(s, line, 5, 3), 5);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(line)), "ABCDE");
    EXPECT_EQ(ReadResponseLine(s, line, 5, 3), 5);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(line)), "FGHIJ");
    EXPECT_EQ(ReadResponseLine(s, line, 5, 3), 1);
    EXPECT_EQ(ReadResponseLine(s, line, 5, 3), 3);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(line)), "OK\r");
    // Two characters after the last carriage return stay for the next line.
    EXPECT_EQ(ReadResponseLine(s, line, 5, 1), -2);
}
