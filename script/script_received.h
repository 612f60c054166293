#pragma once
// What arrived from the port for the script: the text not yet consumed by a match (its last
// 256 characters), which WAITFOR searches, and the line that INPUT edits.

#include "common/session.h"

#include <cstdint>
#include <string>
#include <vector>

// The match buffer: a longer WAITFOR pattern can never be seen whole.
inline constexpr size_t kMatchBufferSize = 256;
// The longest line INPUT keeps; later characters are dropped until the CR.
inline constexpr size_t kLongestInputLine = 255;

class ScriptReceivedText {
public:
    // WAITFOR: looks for the patterns, first in the text already here. A match consumes
    // the text up to its end.
    void expect(std::vector<std::string> patterns);
    // INPUT: collects one line, taking the text already here first; echo sends each
    // character back (a CR as CR LF, a backspace as backspace, blank, backspace).
    void expectLine(Session* s, bool echo);
    void stopExpecting();

    void take(Session* s, const uint8_t* data, int count);

    // The 1-based number of the pattern that came; 0 while none has.
    int matched() const { return m_matched; }
    bool lineDone() const { return m_lineDone; }
    const std::string& line() const { return m_line; }

private:
    enum class Mode : uint8_t { Idle, Patterns, Line };

    void add(char c);
    int patternAtEnd() const;
    void feedLine(Session* s, char c);

    Mode m_mode = Mode::Idle;
    std::string m_unconsumed;
    std::vector<std::string> m_patterns;
    int m_matched = 0;
    std::string m_line;
    bool m_echo = false;
    bool m_lineDone = false;
};
