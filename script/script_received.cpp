/*
 * Sorts arriving characters by the current mode. While a line is being collected they go to the
 * line editor; otherwise they join the unconsumed text, which is also compared with the patterns
 * while a match is wanted. Both expect calls go through the waiting text first, so they can be
 * complete on return, and the object falls back to idle once a match or a CR has come.
 */
#include "script/script_received.h"

#include "comm/comm_op.h"

namespace {

// Echo is best effort: it is dropped when the port is closed, and a failed write does not disturb
// the input.
void sendBack(Session* s, const char* text, int16_t count) {
    if (s->commId != -1) CommOp(OpWrite, s, reinterpret_cast<uint8_t*>(const_cast<char*>(text)), count);
}

} // namespace

void ScriptReceivedText::expect(std::vector<std::string> patterns) {
    m_patterns = std::move(patterns);
    m_matched = 0;
    m_mode = Mode::Patterns;
    // The earliest end of any pattern in the text already here; the first listed wins a tie.
    size_t bestEnd = std::string::npos;
    // For xOK and the patterns OK and K both end at 3, so OK, listed first, stays the match. An
    // empty pattern matches at once and consumes nothing.
    for (size_t i = 0; i < m_patterns.size(); ++i) {
        const size_t at = m_unconsumed.find(m_patterns[i]);
        if (at == std::string::npos || (bestEnd != std::string::npos && at + m_patterns[i].size() >= bestEnd)) continue;
        bestEnd = at + m_patterns[i].size();
        m_matched = int(i) + 1;
    }
    if (m_matched) {
        // The text after the match stays for the next WAITFOR or INPUT.
        m_unconsumed.erase(0, bestEnd);
        m_mode = Mode::Idle;
    }
}

void ScriptReceivedText::expectLine(Session* s, bool echo) {
    m_line.clear();
    m_echo = echo;
    m_lineDone = false;
    m_mode = Mode::Line;
    const std::string waiting = std::move(m_unconsumed);
    // A moved-from string has no guaranteed content, so it is emptied explicitly.
    m_unconsumed.clear();
    for (size_t i = 0; i < waiting.size(); ++i) {
        // A CR has ended the line; the rest goes back unconsumed.
        if (m_mode != Mode::Line) {
            m_unconsumed = waiting.substr(i);
            break;
        }
        feedLine(s, waiting[i]);
    }
}

void ScriptReceivedText::stopExpecting() { m_mode = Mode::Idle; }

void ScriptReceivedText::take(Session* s, const uint8_t* data, int count) {
    for (int i = 0; i < count; ++i) {
        const char c = char(data[i]);
        if (m_mode == Mode::Line) {
            feedLine(s, c);
            continue;
        }
        add(c);
        if (m_mode != Mode::Patterns) continue;
        m_matched = patternAtEnd();
        if (m_matched) {
            // The match ends at the newest character, so nothing after it is lost.
            m_unconsumed.clear();
            m_mode = Mode::Idle;
        }
    }
}

void ScriptReceivedText::add(char c) {
    m_unconsumed += c;
    if (m_unconsumed.size() > kMatchBufferSize) m_unconsumed.erase(0, m_unconsumed.size() - kMatchBufferSize);
}

// Looking at the end alone is enough because take calls this after each added character.
int ScriptReceivedText::patternAtEnd() const {
    for (size_t i = 0; i < m_patterns.size(); ++i) {
        const std::string& p = m_patterns[i];
        if (m_unconsumed.size() >= p.size() && m_unconsumed.compare(m_unconsumed.size() - p.size(), p.size(), p) == 0)
            return int(i) + 1;
    }
    return 0;
}

void ScriptReceivedText::feedLine(Session* s, char c) {
    const auto u = static_cast<unsigned char>(c);
    // The LF of a CR LF arrives when the line is already done and joins the unconsumed text; a
    // following INPUT drops it as a control character.
    if (c == '\r') {
        m_lineDone = true;
        m_mode = Mode::Idle;
        if (m_echo) sendBack(s, "\r\n", 2);
    } else if (c == '\b' || u == 127) {
        // Nothing is echoed for an empty line, or the far side would rub out what stands before
        // the input.
        if (m_line.empty()) return;
        m_line.pop_back();
        if (m_echo) sendBack(s, "\b \b", 3);
    } else if ((u >= 32 || c == '\t') && m_line.size() < kLongestInputLine) {
        m_line += c;
        if (m_echo) sendBack(s, &c, 1);
    }
}
