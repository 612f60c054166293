// Scripts on a real port: TRANSMIT sends as typing does, INPUT echoes to the far side, and a
// send larger than the port takes at once goes on over later steps.
#include "script_session.h"

#include "kit/terminal/terminal_api.h"
#include "platform/types.h"

#include <cstring>

namespace {

class ScriptPort : public ScriptSession {};

TEST_F(ScriptPort, TransmitSendsAsTyped) {
    // Two terminal settings, the bytes the far side must receive and whether the text also appears
    // on the own screen.
    struct Case {
        int16_t crLf;
        int16_t localEcho;
        const char* sent;
        bool shown;
    };
    const Case cases[] = {{0, 0, "ATZ\r", false}, {1, 0, "ATZ\r\n", false}, {0, 1, "ATZ\r", true}};
    openPtyPort();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent);
        s->terminalSettings.outboundCrLf = c.crLf;
        s->terminalSettings.localEcho = c.localEcho;
        // Follows the two assignments, so that the terminal starts with this row's settings.
        INITTERMINALMODE(s);
        BLKSCRMGR(2, s, 0, intptr_t(plat::makeLong(80, 24)));
        auto runner = load("TRANSMIT \"ATZ^M\"");
        ASSERT_TRUE(runToEnd(*runner));
        EXPECT_EQ(farReads(std::strlen(c.sent)), c.sent);
        // rfind with position 0 matches at the very start of the screen and nowhere else.
        EXPECT_EQ(screen().rfind("ATZ", 0) == 0, c.shown) << screen().substr(0, 10);
    }
}

TEST_F(ScriptPort, ALargeTransmitGoesOnOverLaterSteps) {
    openPtyPort();
    // T$ doubles ten times, from 16 to 16384 characters, and is sent eight times: 131072 bytes.
    auto runner = load("SET T$ = \"0123456789abcdef\"\nWHILE LEN(T$) < 16384\nSET T$ = T$ + T$\nWEND\n"
                       "FOR I = 1 TO 8\nTRANSMIT T$\nNEXT\nSET DONE = 1");
    std::string got;
    // Reading between steps makes room in the port; without it the send could not go on. The limit
    // of 5000 steps keeps a stalled send from hanging the test.
    for (int i = 0; i < 5000 && runner->step(s) != kScriptFinished; ++i) got += farReads(1);
    got += farReads(8 * 16384 - got.size());
    EXPECT_EQ(valueOf(*runner, "DONE"), "1");
    ASSERT_EQ(got.size(), 8u * 16384u);
    // Samples every 997th byte. As 997 and 16 share no factor, the samples reach all positions of
    // the pattern, and a lost or repeated byte shifts what follows.
    for (size_t i = 0; i < got.size(); i += 997) ASSERT_EQ(got[i], "0123456789abcdef"[i % 16]) << i;
}

TEST_F(ScriptPort, InputEchoesWhatTheCallerTypes) {
    openPtyPort();
    auto runner = load("TRANSMIT \"Name: \"\nINPUT N$, 10, 1\nINPUT P$, 10\nTRANSMIT \"Hi \" + N$ + \"/\" + P$");
    // The prompt has gone out and INPUT has no line yet, so the step reports waiting.
    EXPECT_EQ(runner->step(s), kScriptWaiting);
    EXPECT_EQ(farReads(6), "Name: ");
    // The backspace takes back the x, leaving "bob". It is echoed as backspace, blank, backspace
    // to wipe the character, and the return as CR LF: nine bytes in all.
    farSends("bx\bob\r");
    EXPECT_EQ(stepUntilFarReads(*runner, 9), "bx\b \bob\r\n"); // echoed
    farSends("pw\r");
    // INPUT P$ lacks the third argument that turned the echo on for N$. Had the password been
    // echoed, these nine bytes would begin with "pw".
    EXPECT_EQ(stepUntilFarReads(*runner, 9), "Hi bob/pw"); // the password was not echoed
}

TEST_F(ScriptPort, AConversationWithAProgram) {
    openExecPort("bash " OSTRA_FIXTURE_DIR "/script/logon_host.sh");
    // M becomes 2 because the second of the two texts after ANY arrives; MATCH counts from 1.
    auto runner =
        load("WAITFOR \"login: \", 5\nIF NOT SUCCESS THEN\nEXIT 1\nENDIF\nTRANSMIT \"guest^M\"\n"
             "WAITFOR \"Password: \", 5\nTRANSMIT \"secret^M\"\nWAITFOR ANY \"Denied\", \"Hello guest/secret^M\", 5\n"
             "SET M = MATCH\nSET C = CONNECTED()");
    ASSERT_TRUE(runToEnd(*runner, 500)) << screen().substr(0, 300);
    EXPECT_EQ(valueOf(*runner, "M"), "2");
    EXPECT_EQ(valueOf(*runner, "C"), "1");
}

TEST_F(ScriptPort, SetPortAppliesToTheOpenPort) {
    openPtyPort();
    auto runner = load("SET PORT \"COM2:9600,E,7,1\"\nTRANSMIT \"still here\"");
    ASSERT_TRUE(runToEnd(*runner));
    // Ports are counted from 0 here, so COM2 is 1.
    EXPECT_EQ(s->portSettings.portIndex, 1);
    EXPECT_EQ(s->portSettings.SpeedCode, 5); // 9600
    EXPECT_EQ(s->portSettings.parity, 2);
    EXPECT_STREQ(s->portSetupText, "COM2:9600,E,7,1");
    // Text still arrives at the far side after the change, so the open port was kept.
    EXPECT_EQ(farReads(10), "still here");
}

} // namespace
