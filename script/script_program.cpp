/*
 * Turns the text of a script into statements that can run by index. LoadProgram splits the text,
 * then lexes and parses line by line, and stops at the first fault. The Linker then walks the
 * finished list twice: first to collect labels and pair up blocks with a stack, then to resolve
 * GOTO and GOSUB. The result of both walks is the jump index in the statements, so running a
 * script needs no search for labels or block ends.
 */
#include "script/script_program.h"

#include <map>

namespace {

// The lines of text: "\n" or "\r\n" ends one; a Ctrl+Z ends the text.
std::vector<std::string> splitLines(const std::string& text) {
    // There is always a last line to append to. If it is still empty at the end it is dropped, so
    // a final line break adds no statement and empty text gives no lines.
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\x1a') break;
        if (c == '\n')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    if (lines.back().empty()) lines.pop_back();
    return lines;
}

// Control characters other than tab and CR do not belong in a script: a binary file.
bool isText(const std::string& line) {
    for (unsigned char c : line)
        if (c < 32 && c != '\t' && c != '\r') return false;
    return true;
}

// A block whose end has not been reached yet; index is the statement that opened it.
struct OpenBlock {
    StatementKind kind;
    int index;
    // Stays -1 until an ELSE is seen, which is also how a second ELSE is noticed.
    int elseIndex = -1;
};

// Holds a reference to the statements and stores indexes into them, so the list must not grow or
// shrink while linking.
class Linker {
public:
    explicit Linker(std::vector<Statement>& statements) : m_statements(statements) {}

    ScriptFailure link() {
        for (int i = 0; i < int(m_statements.size()); ++i)
            if (ScriptError e = visit(i)) return {e, i + 1};
        // Several blocks may be open at the end; the innermost one is reported.
        if (!m_open.empty()) return {unclosed(m_open.back().kind), m_open.back().index + 1};
        // Jumps wait for this second walk because a GOTO may name a label further down.
        for (int i = 0; i < int(m_statements.size()); ++i)
            if (ScriptError e = resolveJump(m_statements[size_t(i)])) return {e, i + 1};
        return {};
    }

private:
    static ScriptError unclosed(StatementKind kind) {
        if (kind == StatementKind::If) return kUnbalancedIf;
        return kind == StatementKind::While ? kUnbalancedWhile : kUnbalancedFor;
    }

    // Counts only blocks of the given kind, so WHILE and FOR have separate limits and IF blocks do
    // not count towards them.
    int depthOf(StatementKind kind) const {
        int depth = 0;
        for (const OpenBlock& b : m_open) depth += b.kind == kind;
        return depth;
    }

    bool topIs(StatementKind kind) const { return !m_open.empty() && m_open.back().kind == kind; }

    Statement& at(int index) { return m_statements[size_t(index)]; }

    ScriptError visit(int i) {
        Statement& s = at(i);
        switch (s.kind) {
        case StatementKind::Label:
            // emplace leaves an existing entry alone and reports false, which makes a repeated
            // label an error.
            if (!m_labels.emplace(s.name, i).second) return kInvalidLabel;
            return kScriptOk;
        case StatementKind::If: m_open.push_back({s.kind, i}); return kScriptOk;
        case StatementKind::Else:
            // Only the innermost block counts: an ELSE inside a WHILE that is still open does not
            // reach the IF around it.
            if (!topIs(StatementKind::If)) return kUnbalancedIf;
            if (m_open.back().elseIndex >= 0) return kMisplacedKeyword;
            m_open.back().elseIndex = i;
            return kScriptOk;
        case StatementKind::EndIf: return closeIf(i);
        case StatementKind::While:
            if (depthOf(StatementKind::While) >= kDeepestWhile) return kWhileNestedTooDeep;
            m_open.push_back({s.kind, i});
            return kScriptOk;
        case StatementKind::Wend:
            if (!topIs(StatementKind::While)) return kUnexpectedWend;
            closeLoop(i);
            return kScriptOk;
        case StatementKind::For: return openFor(i);
        case StatementKind::Next:
            if (!topIs(StatementKind::For)) return kUnexpectedNext;
            // A NEXT without a name closes the innermost FOR; with a name it must be that loop's
            // variable.
            if (!s.name.empty() && s.name != at(m_open.back().index).name) return kUnexpectedNext;
            closeLoop(i);
            return kScriptOk;
        default: return kScriptOk;
        }
    }

    // A false IF goes past its ELSE (or to its ENDIF); the ELSE, reached from the THEN
    // part, goes to the ENDIF.
    ScriptError closeIf(int i) {
        if (!topIs(StatementKind::If)) return kUnbalancedIf;
        const OpenBlock b = m_open.back();
        m_open.pop_back();
        // With IF at 2, ELSE at 4 and ENDIF at 6, the IF jumps to 5 and the ELSE to 6. Without the
        // ELSE the IF jumps to 6.
        at(b.index).jump = b.elseIndex >= 0 ? b.elseIndex + 1 : i;
        if (b.elseIndex >= 0) at(b.elseIndex).jump = i;
        return kScriptOk;
    }

    ScriptError openFor(int i) {
        if (depthOf(StatementKind::For) >= kDeepestFor) return kForNestedTooDeep;
        // A nested FOR over the same variable would change the outer loop's count. Loops that
        // follow each other may share one, since closed blocks have left the stack.
        for (const OpenBlock& b : m_open)
            if (b.kind == StatementKind::For && at(b.index).name == at(i).name) return kDuplicateVariable;
        m_open.push_back({StatementKind::For, i});
        return kScriptOk;
    }

    // The loop's head leaves past its end; the end goes back to the head.
    void closeLoop(int i) {
        const int head = m_open.back().index;
        m_open.pop_back();
        // With WHILE at 3 and WEND at 7, the head gets 8 and the end gets 3. When the loop ends
        // the script, the head's jump equals the number of statements, which the runner takes as
        // the end.
        at(head).jump = i + 1;
        at(i).jump = head;
    }

    ScriptError resolveJump(Statement& s) {
        if (s.kind != StatementKind::Goto && s.kind != StatementKind::Gosub) return kScriptOk;
        const auto found = m_labels.find(s.name);
        if (found == m_labels.end()) return kUndefinedLabel;
        s.jump = found->second;
        return kScriptOk;
    }

    std::vector<Statement>& m_statements;
    std::vector<OpenBlock> m_open;
    std::map<std::string, int> m_labels;
};

} // namespace

ScriptFailure LoadProgram(const std::string& text, ScriptProgram& program) {
    program.statements.clear();
    const std::vector<std::string> lines = splitLines(text);
    std::vector<Token> tokens;
    // Each line adds exactly one statement, blank ones too. The Linker depends on this when it
    // reports index + 1 as the line number.
    for (size_t i = 0; i < lines.size(); ++i) {
        const int line = int(i) + 1;
        if (!isText(lines[i])) return {kUndefinedElement, line};
        if (ScriptError e = LexLine(lines[i], tokens)) return {e, line};
        Statement s;
        s.line = line;
        if (ScriptError e = ParseStatement(tokens, s)) return {e, line};
        program.statements.push_back(std::move(s));
    }
    return Linker(program.statements).link();
}
