#include "script/script_recorder.h"

#include "script/script_literal.h"
#include "script/script_received.h"

bool ScriptRecorder::start(const char* path) {
    stop();
    m_file = plat::lcreat(path);
    if (m_file == plat::kBadFile) return false;
    m_paused = false;
    m_prompt.clear();
    m_typed.clear();
    m_echo.clear();
    writeLine("; Recorded by Ostrapine: replays the session.");
    return true;
}

void ScriptRecorder::stop() {
    if (m_file == plat::kBadFile) return;
    flushTyped();
    plat::lclose(m_file);
    m_file = plat::kBadFile;
}

// While paused nothing is recorded; recording goes on with a fresh prompt.
void ScriptRecorder::togglePause() {
    if (m_file == plat::kBadFile) return;
    flushTyped();
    m_paused = !m_paused;
    m_prompt.clear();
    m_echo.clear();
}

void ScriptRecorder::received(const uint8_t* data, int count) {
    if (m_file == plat::kBadFile || m_paused) return;
    for (int i = 0; i < count; ++i) {
        const char c = char(data[i]);
        if (isEcho(c)) continue;
        flushTyped();
        m_prompt += c;
        if (m_prompt.size() > kMatchBufferSize) m_prompt.erase(0, m_prompt.size() - kMatchBufferSize);
    }
}

// The far side's echo of the typed characters is not a prompt: a CR may come back as
// CR LF, a backspace as backspace, blank, backspace.
bool ScriptRecorder::isEcho(char c) {
    if (!m_echo.empty() && m_echo.front() == c) {
        m_echo.erase(0, 1);
        m_echoedCr = c == '\r';
        return true;
    }
    const bool lineFeedAfterCr = c == '\n' && m_echoedCr;
    m_echoedCr = false;
    if (lineFeedAfterCr || (m_edited && (c == '\b' || c == ' '))) return true;
    m_echo.clear();
    m_edited = false;
    return false;
}

void ScriptRecorder::typed(const Session* s, const uint8_t* data, int count) {
    if (m_file == plat::kBadFile || m_paused) return;
    for (int i = 0; i < count; ++i) {
        const char c = char(data[i]);
        const bool addedLineFeed = c == '\n' && m_lastTypedWasCr && s->terminalSettings.outboundCrLf;
        m_lastTypedWasCr = c == '\r';
        if (addedLineFeed) continue;
        if (m_typed.empty()) writePrompt();
        m_typed += c;
        m_echo += c;
        m_edited = m_edited || c == '\b' || c == '\x7f';
        if (c == '\r' || m_typed.size() >= kLongestRecordedLine) flushTyped();
    }
}

// The prompt is the last line the far side sent (its end without the line break), cut
// to its last characters.
void ScriptRecorder::writePrompt() {
    std::string text = m_prompt;
    m_prompt.clear();
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
    const size_t lineBreak = text.find_last_of("\r\n");
    if (lineBreak != std::string::npos) text.erase(0, lineBreak + 1);
    if (text.size() > kLongestRecordedPrompt) text.erase(0, text.size() - kLongestRecordedPrompt);
    if (!text.empty()) writeLine("WAITFOR " + ScriptLiteral(text));
}

void ScriptRecorder::flushTyped() {
    if (m_typed.empty()) return;
    writeLine("TRANSMIT " + ScriptLiteral(m_typed));
    m_typed.clear();
}

void ScriptRecorder::writeLine(const std::string& line) {
    const std::string withEnd = line + "\n";
    plat::lwrite(m_file, withEnd.data(), uint32_t(withEnd.size()));
}
