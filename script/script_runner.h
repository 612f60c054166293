#pragma once
// A running script: its program, variables, loops and calls, and the statement it waits in.
// Each step runs statements until one waits, the script ends, or a bounded number has run,
// so the online loop keeps pumping messages even through an endless loop.

#include "common/session.h"
#include "script/script_engine.h"
#include "script/script_program.h"
#include "script/script_received.h"
#include "script/script_variables.h"

#include <string>
#include <vector>

inline constexpr int kStatementsPerStep = 1000;
inline constexpr size_t kDeepestGosub = 16;
inline constexpr int32_t kDefaultTimeout = 30;

class ScriptRunner {
public:
    ScriptRunner(ScriptProgram program, std::string fileName, bool fromCommandLine);

    int16_t step(Session* s);
    void received(Session* s, const uint8_t* data, int count);
    // Ends the script: the time-out countdown and a received-character echo it set end too.
    void stop(Session* s);

    const ScriptVariables& variables() const { return m_variables; }
    // Waiting for a session command (DIAL, ANSWER, HANGUP) to take the port and give it back:
    // the script is set aside until resumed.
    bool parked() const { return m_wait == WaitKind::Session && !m_resumed; }
    // The next online loop takes the script up again; the wait ends at its next step.
    void resume() { m_resumed = true; }

private:
    enum class WaitKind : uint8_t { None, Pause, Text, Line, Output, Session };
    struct ForFrame {
        int head;
        int32_t limit;
        int32_t step;
    };

    ScriptError run(Session* s, const Statement& st);
    ScriptError value(Session* s, const Expr& e, ScriptValue& out) { return Evaluate(e, s, m_variables, out); }
    ScriptError number(Session* s, const Expr& e, int32_t& out);
    ScriptError text(Session* s, const Expr& e, std::string& out);

    ScriptError assign(Session* s, const Statement& st);
    ScriptError setTimeout(Session* s, const Statement& st);
    ScriptError branch(Session* s, const Statement& st);
    ScriptError forLoop(Session* s, const Statement& st);
    ScriptError nextLoop(const Statement& st);
    ScriptError gosub(const Statement& st);
    ScriptError returnFromGosub();
    ScriptError exit(Session* s, const Statement& st);
    ScriptError transmit(Session* s, const Statement& st);
    // SEND and RECEIVE: the transfer runs to its end within the statement.
    ScriptError transferFiles(Session* s, const Statement& st);
    ScriptError waitFor(Session* s, const Statement& st);
    ScriptError input(Session* s, const Statement& st);
    ScriptError pause(Session* s, const Statement& st);
    ScriptError runProgram(Session* s, const Statement& st);
    ScriptError openLog(Session* s, const Statement& st);
    ScriptError holdLog(Session* s, bool hold);
    ScriptError dial(Session* s, const Statement& st);
    ScriptError answer(Session* s, const Statement& st);

    // The wait's time-out in seconds: the given one, else the default; 0 waits for ever.
    ScriptError waitSeconds(Session* s, const Expr* given, int32_t& seconds);
    void startTimer(Session* s, int32_t seconds);
    void waitForSession();
    bool timedOut(const Session* s) const { return m_timed && s->scriptTimer < 0; }
    // Ends the wait when its condition holds: true when the script can go on.
    bool waitEnded(Session* s, ScriptError& failure);
    void endWait(Session* s);
    bool stopAsked(Session* s);
    int16_t fail(Session* s, ScriptError e, int line);

    ScriptProgram m_program;
    std::string m_fileName;
    bool m_fromCommandLine;
    bool m_finished = false;
    size_t m_pc = 0;
    ScriptVariables m_variables;
    std::vector<ForFrame> m_forFrames;
    std::vector<size_t> m_gosubReturns;
    int32_t m_defaultTimeout = kDefaultTimeout;
    bool m_setEcho = false; // SET ECHO ran: the echo ends with the script

    WaitKind m_wait = WaitKind::None;
    bool m_timed = false;
    bool m_resumed = false;
    std::string m_inputName;
    std::string m_output;
    size_t m_outputSent = 0;
    ScriptReceivedText m_received;
};
