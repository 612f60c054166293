// The recorder: what it writes for a session, and that the engine replays it.
#include "script_session.h"

#include "comm/comm_op.h"
#include "platform/msgbox.h"
#include "platform/testing.h"
#include "script/script_engine.h"
#include "script/script_literal.h"

#include <fstream>
#include <sstream>

namespace {

// Received and typed text goes straight to ScriptRecord, so the tests that only use these helpers
// need no port. start() has to come first: it sets m_path, which stopAndRead() reads back.
class ScriptRecorderTest : public ScriptSession {
protected:
    void start() {
        m_path = writeFile("recorded.osp", "");
        std::snprintf(s->recorderFileName, sizeof s->recorderFileName, "%s", m_path.c_str());
        ScriptRecord(kRecordStart, s, nullptr, 0);
        // A fatal assertion leaves only start(), not the test that called it, so the test body
        // still goes on after a failure here.
        ASSERT_EQ(s->scriptRecording, 1);
    }
    void received(const std::string& text) {
        ScriptRecord(kRecordReceived, s, reinterpret_cast<const uint8_t*>(text.data()), int16_t(text.size()));
    }
    void typed(const std::string& text) {
        ScriptRecord(kRecordTyped, s, reinterpret_cast<const uint8_t*>(text.data()), int16_t(text.size()));
    }
    // Stops the recorder and answers the file's lines after the heading comment.
    std::string stopAndRead() {
        // The recorder is stopped before the file is opened, so the read covers all it wrote,
        // including a typed line that was still pending.
        ScriptRecord(kRecordStop, s, nullptr, 0);
        EXPECT_EQ(s->scriptRecording, 0);
        std::ifstream in(m_path);
        std::stringstream all;
        all << in.rdbuf();
        const std::string text = all.str();
        EXPECT_EQ(text.rfind("; Recorded by Ostrapine", 0), 0u) << text;
        // Without a line end, find answers npos, and npos + 1 wraps to 0, so the whole text comes
        // back instead of an exception.
        return text.substr(text.find('\n') + 1);
    }
    std::string m_path;
};

TEST_F(ScriptRecorderTest, WaitsForThePromptThenTransmitsTheLine) {
    start();
    received("Welcome\r\nlogin: ");
    typed("bob\r");
    received("bob\r\nPassword: "); // the far side echoes the name, not the password
    typed("pw\r");
    // Only the unfinished last line becomes the prompt: "Last login: today" drops out and "$ "
    // stays.
    received("\r\nLast login: today\r\n$ ");
    // Nothing is received between these two pieces, so they join into one TRANSMIT "ls^M".
    typed("l");
    typed("s\r");
    EXPECT_EQ(stopAndRead(),
              "WAITFOR \"login: \"\nTRANSMIT \"bob^M\"\nWAITFOR \"Password: \"\nTRANSMIT \"pw^M\"\n"
              "WAITFOR \"$ \"\nTRANSMIT \"ls^M\"\n");
}

TEST_F(ScriptRecorderTest, AKeyAnsweredAtOnceIsALineOfItsOwn) {
    start();
    received("Command? ");
    typed("F");
    // Text arriving after a key without a CR closes that key's line. The echoed F and the file
    // names end in line ends, so they are not part of the next WAITFOR.
    received("F\r\na.txt\r\nb.txt\r\nCommand? ");
    typed("G");
    EXPECT_EQ(stopAndRead(), "WAITFOR \"Command? \"\nTRANSMIT \"F\"\nWAITFOR \"Command? \"\nTRANSMIT \"G\"\n");
}

TEST_F(ScriptRecorderTest, LineEndsEditingAndLongPrompts) {
    s->terminalSettings.outboundCrLf = 1;
    start();
    // The tail after the dots is 11 characters long, so the 32 kept are 21 dots and that tail.
    // Quotes and the caret are doubled after the cut and do not count towards the 32.
    received(std::string(100, '=') + "\r\n" + std::string(40, '.') + "Name \"q\" ^ ");
    // The backspace is recorded as ^H rather than applied, so the far side gets the same editing
    // keys again.
    typed("a\bb\r\n"); // sent as CR LF; TRANSMIT adds the LF again
    // This echo ends with a line end and leaves no unfinished prompt, which is why the arrow key
    // below has no WAITFOR before it.
    received("a\b \bb\r\n");
    typed("\x1b[A");
    // The prompt keeps its last 32 characters.
    EXPECT_EQ(stopAndRead(),
              "WAITFOR \"" + std::string(21, '.') +
                  "Name \"\"q\"\" ^^ \"\nTRANSMIT \"a^Hb^M\"\n"
                  "TRANSMIT \"^[[A\"\n");
}

TEST_F(ScriptRecorderTest, NothingIsRecordedWhilePaused) {
    start();
    received("one> ");
    typed("1\r");
    // The same call pauses and resumes: the first sets recorderWord1 to 1, the second lets "three>
    // " be recorded again.
    ScriptRecord(kRecordPause, s, nullptr, 0);
    EXPECT_EQ(s->recorderWord1, 1);
    received("two> ");
    typed("2\r");
    ScriptRecord(kRecordPause, s, nullptr, 0);
    received("three> ");
    typed("3\r");
    EXPECT_EQ(stopAndRead(), "WAITFOR \"one> \"\nTRANSMIT \"1^M\"\nWAITFOR \"three> \"\nTRANSMIT \"3^M\"\n");
}

// Every byte written as a literal reads back as itself.
TEST_F(ScriptRecorderTest, LiteralsReadBackAsTheirBytes) {
    std::string all;
    // The string holds a NUL as its first byte, so it is compared by its length and not as a C
    // string.
    for (int c = 0; c < 256; ++c) all += char(c);
    for (const std::string& bytes : {all, std::string("say \"hi\" ^M"), std::string(), std::string("\x7f")}) {
        auto runner = load("SET R$ = " + ScriptLiteral(bytes));
        ASSERT_TRUE(runToEnd(*runner));
        EXPECT_EQ(valueOf(*runner, "R$"), bytes);
    }
    // The literal is split because a hex escape takes every hex digit that follows, and b is one.
    // Byte 127 is written as CHR$(127), joined to the quoted parts with +.
    EXPECT_EQ(ScriptLiteral("a\x7f"
                            "b"),
              "\"a\" + CHR$(127) + \"b\"");
}

// A session with the logon host is recorded as the online loop would feed it, then the
// recording logs in to a fresh host by itself.
TEST_F(ScriptRecorderTest, TheRecordingReplaysTheSession) {
    const std::string host = "bash " OSTRA_FIXTURE_DIR "/script/logon_host.sh";
    openExecPort(host);
    start();
    std::string shown;
    // Waits through at most 250 receives for the prompt to be on the screen, then types the line.
    // The assertion returns from this lambda only.
    auto typeWhenShown = [&](const std::string& prompt, const std::string& line) {
        for (int i = 0; i < 250 && shown.find(prompt) == std::string::npos; ++i) {
            // With no runner, receive() still feeds the recorder and the screen, and that is where
            // the recorded prompts come from.
            receive(nullptr);
            shown = screen();
        }
        ASSERT_NE(shown.find(prompt), std::string::npos) << shown;
        // The line goes two ways: typed() only tells the recorder of it, and the write below sends
        // it to the host.
        typed(line);
        CommOp(OpWrite, s, reinterpret_cast<uint8_t*>(const_cast<char*>(line.data())), int16_t(line.size()));
    };
    typeWhenShown("login: ", "guest\r");
    typeWhenShown("Password: ", "secret\r");
    const std::string recorded = stopAndRead();
    EXPECT_EQ(recorded, "WAITFOR \"login: \"\nTRANSMIT \"guest^M\"\nWAITFOR \"Password: \"\nTRANSMIT \"secret^M\"\n");
    // The next host runs on COM2 too, so the first one's port is closed before it is opened again.
    CommOp(OpClose, s, nullptr, 0);

    openExecPort(host);
    // The added WAITFOR proves that both recorded answers reached the new host. This test never
    // calls tick() itself; the limit of 500 steps bounds the run.
    auto runner = load(recorded + "WAITFOR \"Hello guest/secret\", 5\nSET OK = SUCCESS\n");
    ASSERT_TRUE(runToEnd(*runner, 500));
    EXPECT_EQ(valueOf(*runner, "OK"), "1");
}

} // namespace

namespace {

TEST_F(ScriptRecorderTest, AFileThatCannotBeMadeIsSaidSo) {
    // start() is not used here, since it asserts that the recording began.
    std::snprintf(s->recorderFileName, sizeof s->recorderFileName, "/no/such/directory/r.osp");
    // The answer is queued first because the message box opens inside the ScriptRecord call.
    plat::harness::answerNextMessageBox(plat::id::ok);
    ScriptRecord(kRecordStart, s, nullptr, 0);
    EXPECT_EQ(s->scriptRecording, 0);
    EXPECT_STREQ(plat::harness::lastMessageBoxText(), "/no/such/directory/r.osp: File Open Error");
    typed("ignored"); // nothing to write into: no harm
}

} // namespace
