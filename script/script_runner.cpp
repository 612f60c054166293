/*
 * Runs a loaded script in small steps, so that the caller stays in control between them. Each step
 * first checks the wait that the last statement left behind, then runs statements until one has to
 * wait, the script ends or the step's share is used up. Statements that take time only set m_wait
 * and what it needs; waitEnded later decides whether the wait is over and stores the result in
 * script variables. Arriving data comes in through received, between steps. Failures inside a step
 * go through fail, which cleans up before reporting.
 */
#include "script/script_runner.h"

#include "kit/services/services_api.h"
#include "platform/file_search.h"
#include "platform/messages.h"
#include "platform/msgbox.h"
#include "platform/queue.h"
#include "script/script_port.h"
#include "script/script_report.h"
#include "script/script_session.h"

#include <filesystem>

namespace {

constexpr uint16_t kClearBufferCommand = 1522;
// The Linker already limits nesting in the text, but a GOTO out of a loop leaves its frame behind,
// so the frames are limited here as well.
constexpr size_t kMostForFrames = kDeepestFor;

} // namespace

ScriptRunner::ScriptRunner(ScriptProgram program, std::string fileName, bool fromCommandLine)
    : m_program(std::move(program)), m_fileName(std::move(fileName)), m_fromCommandLine(fromCommandLine) {}

int16_t ScriptRunner::step(Session* s) {
    if (m_finished || stopAsked(s)) {
        m_finished = true;
        return kScriptFinished;
    }
    ScriptError failure = kScriptOk;
    if (!waitEnded(s, failure)) return parked() ? kScriptParked : kScriptWaiting;
    // run had already moved m_pc on when the wait began, and statements that wait do not jump, so
    // the waiting statement is the one before m_pc.
    if (failure) return fail(s, failure, m_program.statements[m_pc - 1].line);
    // The limit makes even an endless loop in the script return to the caller regularly.
    for (int n = 0; n < kStatementsPerStep; ++n) {
        // Running off the last line ends the script, as does a jump to the index just past it.
        if (m_pc >= m_program.statements.size()) m_finished = true;
        if (m_finished) return kScriptFinished;
        const Statement& st = m_program.statements[m_pc];
        if (ScriptError e = run(s, st)) return fail(s, e, st.line);
        // The new wait is tested at once: when the awaited text is already here, the script goes
        // on within the same step.
        if (m_wait != WaitKind::None && !waitEnded(s, failure)) return parked() ? kScriptParked : kScriptWaiting;
        if (failure) return fail(s, failure, st.line);
    }
    return kScriptRunning;
}

void ScriptRunner::received(Session* s, const uint8_t* data, int count) {
    if (!m_finished) m_received.take(s, data, count);
}

void ScriptRunner::stop(Session* s) {
    // Only a timer that this script started is switched off.
    if (m_timed) s->scriptTimer = -1;
    // The echo is turned off only if the script itself used the echo statement; otherwise the
    // user's setting stays.
    if (m_setEcho) s->echoReceived = 0;
    m_received.stopExpecting();
    m_wait = WaitKind::None;
    m_finished = true;
}

// Escape (or any abort) asks first; a closing program ends the script at once.
bool ScriptRunner::stopAsked(Session* s) {
    // Tested first, so that a closing program does not show the question.
    if (s->exitRequested) return true;
    if (!s->escapePressed && !s->abortRequested) return false;
    // Cleared before asking, so that after Cancel the script resumes without the same key press
    // asking again.
    s->escapePressed = 0;
    s->abortRequested = 0;
    return ConfirmScriptAbort(s);
}

int16_t ScriptRunner::fail(Session* s, ScriptError e, int line) {
    // Stopping first means that data arriving while the message is shown is no longer taken in.
    stop(s);
    ReportScriptFailure(s, m_fileName, {e, line}, m_fromCommandLine);
    return kScriptFinished;
}

// out changes only on success, so a caller's default survives a failed expression.
ScriptError ScriptRunner::number(Session* s, const Expr& e, int32_t& out) {
    ScriptValue v;
    if (ScriptError err = value(s, e, v)) return err;
    out = v.number;
    return kScriptOk;
}

ScriptError ScriptRunner::text(Session* s, const Expr& e, std::string& out) {
    ScriptValue v;
    if (ScriptError err = value(s, e, v)) return err;
    out = std::move(v.text);
    return kScriptOk;
}

ScriptError ScriptRunner::run(Session* s, const Statement& st) {
    // Advancing before the statement runs also gives GOSUB its return address and lets FOR find
    // its own index as m_pc - 1.
    ++m_pc; // a jump sets it again
    switch (st.kind) {
    case StatementKind::Nothing:
    case StatementKind::Label:
    case StatementKind::EndIf: return kScriptOk;
    case StatementKind::Assign: return assign(s, st);
    case StatementKind::SetEcho:
        s->echoReceived = st.on ? 1 : 0;
        m_setEcho = true;
        return kScriptOk;
    case StatementKind::SetTimeout: return setTimeout(s, st);
    case StatementKind::SetPort: {
        std::string port;
        if (ScriptError e = text(s, st.args[0], port)) return e;
        return SetPortFromText(s, port);
    }
    case StatementKind::If:
    case StatementKind::While: return branch(s, st);
    case StatementKind::Else:
    case StatementKind::Wend:
    // The Linker has filled in the targets: the ENDIF for ELSE, the WHILE for WEND, whose
    // condition is then tested again, and the label for GOTO.
    case StatementKind::Goto: m_pc = size_t(st.jump); return kScriptOk;
    case StatementKind::For: return forLoop(s, st);
    case StatementKind::Next: return nextLoop(st);
    case StatementKind::Gosub: return gosub(st);
    case StatementKind::Return: return returnFromGosub();
    case StatementKind::Exit: return exit(s, st);
    case StatementKind::Transmit: return transmit(s, st);
    case StatementKind::Display: {
        std::string shown;
        if (ScriptError e = text(s, st.args[0], shown)) return e;
        DisplayText(s, shown);
        return kScriptOk;
    }
    case StatementKind::WaitFor: return waitFor(s, st);
    case StatementKind::Input: return input(s, st);
    case StatementKind::Pause: return pause(s, st);
    case StatementKind::Clear:
        if (s->mainWindow != plat::Hwnd::None)
            plat::sendMessage(s->mainWindow, plat::wm::command, kClearBufferCommand, 0);
        return kScriptOk;
    case StatementKind::Beep: plat::messageBeep(0); return kScriptOk;
    case StatementKind::Run: return runProgram(s, st);
    case StatementKind::LogOpen: return openLog(s, st);
    case StatementKind::LogHold:
    case StatementKind::LogResume: return holdLog(s, st.kind == StatementKind::LogHold);
    case StatementKind::LogClose: LOG_LOGFUNC(s, nullptr, log_op::close, 0); return kScriptOk;
    case StatementKind::Dial: return dial(s, st);
    case StatementKind::Answer: return answer(s, st);
    case StatementKind::HangUp:
        // When no hang-up was started there is nothing to wait for; the script goes on and SUCCESS
        // keeps its old value.
        if (RequestHangUp(s)) waitForSession();
        return kScriptOk;
    case StatementKind::Send:
    case StatementKind::Receive: return transferFiles(s, st);
    }
    return kUndefinedStatement;
}

// A bare name is a file of the log path. Without APPEND an existing file is refused, so a
// script never adds to a log it did not mean to.
ScriptError ScriptRunner::openLog(Session* s, const Statement& st) {
    std::string name;
    if (ScriptError e = text(s, st.args[0], name)) return e;
    if (name.empty()) return kMissingFileName;
    // With the log path set to logs, a.log becomes logs/a.log, while ./a.log is used as it is.
    const std::string path =
        name.find('/') == std::string::npos && s->pathLog[0] ? std::string(s->pathLog) + "/" + name : name;
    if (!st.on && std::filesystem::exists(path)) return kLogAlreadyExists;
    return LOG_LOGFUNC(s, path.c_str(), log_op::open, 0) == 1 ? kScriptOk : kLogCreateError;
}

ScriptError ScriptRunner::holdLog(Session* s, bool hold) {
    // With no log open, holding succeeds without doing anything, but resuming is an error.
    if (!s->logOpen) return hold ? kScriptOk : kLogNotHeld;
    // Both directions end in the same log_op::hold call, so it may be reached only when the state
    // really has to change.
    if (hold == (s->logHeld != 0)) return hold ? kLogAlreadyHeld : kLogNotHeld;
    LOG_LOGFUNC(s, nullptr, log_op::hold, 0);
    return kScriptOk;
}

ScriptError ScriptRunner::dial(Session* s, const Statement& st) {
    std::string title;
    if (ScriptError e = text(s, st.args[0], title)) return e;
    // The wait begins only once the request is accepted; a refused one fails the script at this
    // line.
    if (ScriptError e = RequestDial(s, title)) return e;
    waitForSession();
    return kScriptOk;
}

ScriptError ScriptRunner::answer(Session* s, const Statement& st) {
    // Without an argument the request is made with 0 seconds.
    int32_t seconds = 0;
    if (!st.args.empty())
        if (ScriptError e = number(s, st.args[0], seconds)) return e;
    if (ScriptError e = RequestAnswer(s, seconds)) return e;
    waitForSession();
    return kScriptOk;
}

void ScriptRunner::waitForSession() {
    m_wait = WaitKind::Session;
    // This wait has no time limit of its own. It ends when m_resumed is set, and clearing that
    // here keeps an earlier signal from ending it at once.
    m_timed = false;
    m_resumed = false;
}

ScriptError ScriptRunner::assign(Session* s, const Statement& st) {
    ScriptValue v;
    // The value is complete before the variable changes, so X = X + 1 reads the old X.
    if (ScriptError e = value(s, st.args[0], v)) return e;
    return m_variables.set(st.name, std::move(v));
}

ScriptError ScriptRunner::setTimeout(Session* s, const Statement& st) {
    int32_t seconds = 0;
    if (ScriptError e = number(s, st.args[0], seconds)) return e;
    // Zero is allowed and means that waits have no time limit, see startTimer.
    if (seconds < 0) return kInvalidSetParameter;
    m_defaultTimeout = seconds;
    return kScriptOk;
}

// IF and WHILE: go on when the condition holds, else to the statement linked to it.
ScriptError ScriptRunner::branch(Session* s, const Statement& st) {
    int32_t condition = 0;
    if (ScriptError e = number(s, st.args[0], condition)) return e;
    if (condition == 0) m_pc = size_t(st.jump);
    return kScriptOk;
}

// A FOR entered again (a GOTO back into the loop) drops its old frame and those above it.
ScriptError ScriptRunner::forLoop(Session* s, const Statement& st) {
    // The bounds and the step are worked out once, on entry; changing their variables inside the
    // loop has no effect on it.
    int32_t first = 0, last = 0, increment = 1;
    if (ScriptError e = number(s, st.args[0], first)) return e;
    if (ScriptError e = number(s, st.args[1], last)) return e;
    if (st.args.size() > 2)
        if (ScriptError e = number(s, st.args[2], increment)) return e;
    if (ScriptError e = m_variables.set(st.name, ScriptValue::of(first))) return e;
    const int head = int(m_pc - 1);
    for (size_t i = 0; i < m_forFrames.size(); ++i) {
        if (m_forFrames[i].head == head) {
            m_forFrames.resize(i);
            break;
        }
    }
    // A step of 0 counts as upward: such a loop runs until the body moves the variable past the
    // limit or jumps out.
    if (increment >= 0 ? first > last : first < last) {
        m_pc = size_t(st.jump);
        return kScriptOk;
    }
    if (m_forFrames.size() >= kMostForFrames) return kForNestedTooDeep;
    m_forFrames.push_back({head, last, increment});
    return kScriptOk;
}

ScriptError ScriptRunner::nextLoop(const Statement& st) {
    // Frames above the matching one belong to inner loops left by a GOTO, and the resize drops
    // them. No match at all means that the NEXT was reached without its FOR.
    size_t frame = m_forFrames.size();
    while (frame > 0 && m_forFrames[frame - 1].head != st.jump) --frame;
    if (frame == 0) return kUnexpectedNext;
    m_forFrames.resize(frame);
    const ForFrame f = m_forFrames.back();
    // The name comes from the FOR because the NEXT may omit it.
    const std::string& name = m_program.statements[size_t(f.head)].name;
    const ScriptValue* current = m_variables.find(name);
    if (!current) return kNotAVariable;
    const int64_t next = int64_t(current->number) + f.step;
    if (f.step >= 0 ? next > f.limit : next < f.limit) {
        m_forFrames.pop_back();
        return kScriptOk;
    }
    // Goes to the first statement of the body, not to the FOR, which would start the count again.
    m_pc = size_t(f.head) + 1;
    return m_variables.set(name, ScriptValue::of(int32_t(next)));
}

ScriptError ScriptRunner::gosub(const Statement& st) {
    // Stops a subroutine that keeps calling itself before the stack grows without end.
    if (m_gosubReturns.size() >= kDeepestGosub) return kInvalidNesting;
    m_gosubReturns.push_back(m_pc);
    m_pc = size_t(st.jump);
    return kScriptOk;
}

ScriptError ScriptRunner::returnFromGosub() {
    if (m_gosubReturns.empty()) return kInvalidNesting;
    m_pc = m_gosubReturns.back();
    m_gosubReturns.pop_back();
    return kScriptOk;
}

// With a code, a command-line script closes the program with that exit status.
ScriptError ScriptRunner::exit(Session* s, const Statement& st) {
    // Set first, so the script is over whether or not a code is given.
    m_finished = true;
    if (st.args.empty()) return kScriptOk;
    int32_t code = 0;
    if (ScriptError e = number(s, st.args[0], code)) return e;
    // The range is checked for any script, though only a command-line script uses the code: 255
    // passes, 256 fails.
    if (code < 0 || code > 255) return kParameterError;
    if (m_fromCommandLine) RequestProgramExit(s, int16_t(code));
    return kScriptOk;
}

ScriptError ScriptRunner::transmit(Session* s, const Statement& st) {
    std::string typed;
    if (ScriptError e = text(s, st.args[0], typed)) return e;
    // Needed here although SendSome checks too: empty output counts as sent without SendSome being
    // called.
    if (s->commId == -1) return kNeedsConnection;
    m_output = TypedForm(s, typed);
    m_outputSent = 0;
    // No byte has gone out yet; waitEnded sends the first piece, still within this step.
    m_wait = WaitKind::Output;
    m_timed = false;
    return kScriptOk;
}

ScriptError ScriptRunner::waitSeconds(Session* s, const Expr* given, int32_t& seconds) {
    // A time in the statement replaces the default, and an explicit 0 lifts the limit for this one
    // wait.
    seconds = m_defaultTimeout;
    if (given)
        if (ScriptError e = number(s, *given, seconds)) return e;
    return seconds < 0 ? kParameterError : kScriptOk;
}

void ScriptRunner::startTimer(Session* s, int32_t seconds) {
    // With 0 seconds no timer is set and the wait is unlimited. m_timed also tells stop and
    // endWait whether the session's timer is theirs to switch off.
    m_timed = seconds > 0;
    if (m_timed) s->scriptTimer = seconds;
}

ScriptError ScriptRunner::waitFor(Session* s, const Statement& st) {
    // A last argument that is not a string is the time limit: "A", "B", 5 means two patterns and 5
    // seconds. The argument list must not be empty.
    const bool hasSeconds = !st.args.back().isString;
    const size_t patternCount = st.args.size() - (hasSeconds ? 1 : 0);
    std::vector<std::string> patterns(patternCount);
    for (size_t i = 0; i < patternCount; ++i) {
        if (ScriptError e = text(s, st.args[i], patterns[i])) return e;
        // A pattern of 256 characters still fits the match buffer; one of 257 could never be
        // found.
        if (patterns[i].size() > kMatchBufferSize) return kWaitForOverflow;
    }
    int32_t seconds = 0;
    if (ScriptError e = waitSeconds(s, hasSeconds ? &st.args.back() : nullptr, seconds)) return e;
    // The patterns keep the order of the arguments, since their position becomes the value of
    // MATCH.
    m_received.expect(std::move(patterns));
    m_wait = WaitKind::Text;
    startTimer(s, seconds);
    return kScriptOk;
}

ScriptError ScriptRunner::input(Session* s, const Statement& st) {
    int32_t seconds = 0, echo = 0;
    if (ScriptError e = waitSeconds(s, st.args.empty() ? nullptr : &st.args[0], seconds)) return e;
    if (st.args.size() > 1)
        if (ScriptError e = number(s, st.args[1], echo)) return e;
    // Kept because the variable is only set when the wait ends, after this statement has returned.
    m_inputName = st.name;
    // Only a value of exactly 1 turns the echo on.
    m_received.expectLine(s, echo == 1);
    m_wait = WaitKind::Line;
    startTimer(s, seconds);
    return kScriptOk;
}

ScriptError ScriptRunner::pause(Session* s, const Statement& st) {
    int32_t seconds = 0;
    if (ScriptError e = number(s, st.args[0], seconds)) return e;
    if (seconds < 0) return kParameterError;
    // startTimer sets no timer for 0, so a pause of 0 returns before any wait begins.
    if (seconds == 0) return kScriptOk;
    m_wait = WaitKind::Pause;
    startTimer(s, seconds);
    return kScriptOk;
}

ScriptError ScriptRunner::runProgram(Session* s, const Statement& st) {
    std::string commandLine;
    if (ScriptError e = text(s, st.args[0], commandLine)) return e;
    // SUCCESS says whether the program could be started; a failed start does not end the script.
    return m_variables.set("SUCCESS", ScriptValue::of(int32_t(plat::startProgram(commandLine) ? 1 : 0)));
}

bool ScriptRunner::waitEnded(Session* s, ScriptError& failure) {
    failure = kScriptOk;
    switch (m_wait) {
    case WaitKind::None: return true;
    case WaitKind::Pause:
        if (!timedOut(s)) return false;
        break;
    case WaitKind::Output:
        // One piece is sent per call, so long output is spread over several steps.
        if (m_outputSent < m_output.size()) failure = SendSome(s, m_output, m_outputSent);
        if (!failure && m_outputSent < m_output.size()) return false;
        break;
    case WaitKind::Text:
        // A match counts even if the time has run out as well.
        if (!m_received.matched() && !timedOut(s)) return false;
        // If the second pattern came, SUCCESS is 1 and MATCH is 2; after a timeout both are 0.
        failure = m_variables.set("SUCCESS", ScriptValue::of(int32_t(m_received.matched() ? 1 : 0)));
        if (!failure) failure = m_variables.set("MATCH", ScriptValue::of(int32_t(m_received.matched())));
        break;
    case WaitKind::Session:
        if (!m_resumed) return false;
        m_resumed = false;
        // A session that did not connect is no script failure; the script tests SUCCESS itself.
        failure = m_variables.set("SUCCESS", ScriptValue::of(int32_t(SessionConnected(s) ? 1 : 0)));
        break;
    case WaitKind::Line: {
        if (!m_received.lineDone() && !timedOut(s)) return false;
        const bool done = m_received.lineDone();
        failure = m_variables.set("SUCCESS", ScriptValue::of(int32_t(done ? 1 : 0)));
        // On a timeout the variable becomes an empty string and the part typed so far is not
        // handed over.
        if (!failure) failure = m_variables.set(m_inputName, ScriptValue::of(done ? m_received.line() : std::string()));
        break;
    }
    }
    // Reached with a failure too, so the wait is gone before step reports it.
    endWait(s);
    return true;
}

void ScriptRunner::endWait(Session* s) {
    if (m_timed) s->scriptTimer = -1;
    m_timed = false;
    // Text that arrives from now on is only stored, not compared with the old patterns or added to
    // the old line.
    m_received.stopExpecting();
    m_wait = WaitKind::None;
}
