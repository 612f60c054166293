/*
 * Turns the tokens of one script line into a Statement: a kind, a name, argument expressions and a
 * flag, or an error code. ParseStatement makes a StatementParser for the line; its parse() picks a
 * method by the first word, and that method moves a shared cursor rightwards while it fills the
 * caller's Statement. Grammar and argument types are checked here, while expressions are stored
 * unevaluated. Since each check looks at the cursor's current token, the order of the calls within
 * a method is the order of the words on the line.
 */
#include "script/script_statement.h"

#include <cstring>

namespace {

// Pairs a keyword with the kind it yields; also used for the words that follow LOG.
struct Simple {
    const char* word;
    StatementKind kind;
};
constexpr Simple kWithoutArguments[] = {
    {"ELSE", StatementKind::Else},     {"ENDIF", StatementKind::EndIf}, {"WEND", StatementKind::Wend},
    {"RETURN", StatementKind::Return}, {"CLEAR", StatementKind::Clear}, {"BEEP", StatementKind::Beep},
    {"HANGUP", StatementKind::HangUp},
};

// Meant for one line: the cursor is not rewound, and m_out is filled piece by piece, so after an
// error it may hold a kind, a name or some arguments.
class StatementParser {
public:
    StatementParser(const std::vector<Token>& tokens, Statement& out) : m_cursor{tokens}, m_out(out) {}

    ScriptError parse() {
        const Token* first = m_cursor.peek();
        // A line without tokens succeeds and leaves the Statement as it came, which for a new one
        // means Nothing.
        if (!first) return kScriptOk;
        if (first->kind != TokenKind::Name) return kUndefinedStatement;
        const std::string word = first->text;
        ++m_cursor.at;
        // Tested before the keywords, so a keyword followed by a lone colon is a label too: BEEP:
        // defines the label BEEP. The size test keeps out lines with more after the colon.
        if (m_cursor.isSymbol(":") && m_cursor.tokens.size() == 2) return statement(StatementKind::Label, word);
        // These words must stand alone on the line; BEEP 2 gives kParameterError.
        for (const Simple& s : kWithoutArguments)
            if (word == s.word) return m_cursor.atEnd() ? statement(s.kind, "") : kParameterError;
        if (word == "SET") return set();
        if (word == "IF") return ifStatement();
        if (word == "WHILE") return condition(StatementKind::While);
        if (word == "FOR") return forStatement();
        if (word == "NEXT") return next();
        if (word == "GOTO") return jump(StatementKind::Goto);
        if (word == "GOSUB") return jump(StatementKind::Gosub);
        if (word == "EXIT") return exit();
        if (word == "TRANSMIT") return oneArgument(StatementKind::Transmit, true);
        if (word == "DISPLAY") return oneArgument(StatementKind::Display, true);
        if (word == "PAUSE") return oneArgument(StatementKind::Pause, false);
        if (word == "RUN") return oneArgument(StatementKind::Run, true);
        if (word == "WAITFOR") return waitFor();
        if (word == "INPUT") return input();
        if (word == "LOG") return log();
        if (word == "DIAL") return oneArgument(StatementKind::Dial, true);
        if (word == "ANSWER") return answer();
        if (word == "SEND") return transfer(StatementKind::Send);
        if (word == "RECEIVE") return transfer(StatementKind::Receive);
        // An assignment needs SET, so A = 1 ends up here.
        return kUndefinedStatement;
    }

private:
    ScriptError statement(StatementKind kind, const std::string& name) {
        m_out.kind = kind;
        m_out.name = name;
        return kScriptOk;
    }

    // Parses one expression and appends it to args if its type is the wanted one. Callers rely on
    // this order, because arguments are told apart by position.
    ScriptError expression(bool isString) {
        if (m_cursor.atEnd()) return kParameterError;
        Expr e;
        if (ScriptError err = ParseExpression(m_cursor, e)) return err;
        if (e.isString != isString) return kInvalidVariableType;
        m_out.args.push_back(std::move(e));
        return kScriptOk;
    }

    // The line must end here; a stray symbol after an expression is a broken expression.
    ScriptError end() {
        // This test comes first because peek() is dereferenced below.
        if (m_cursor.atEnd()) return kScriptOk;
        if (m_cursor.isSymbol(")")) return kUnbalancedParenthesis;
        return m_cursor.peek()->kind == TokenKind::Symbol && !m_cursor.isSymbol(",") ? kInvalidExpression
                                                                                     : kMissingComma;
    }

    // Takes a variable name and moves past it only when it is valid. A line that ends here gives
    // kNotAVariable, a token of another kind kInvalidVariable.
    ScriptError variableName(std::string& name) {
        const Token* t = m_cursor.peek();
        if (!t || t->kind != TokenKind::Name) return t ? kInvalidVariable : kNotAVariable;
        if (ScriptError e = CheckVariableName(t->text)) return e;
        name = t->text;
        ++m_cursor.at;
        return kScriptOk;
    }

    ScriptError set() {
        const Token* t = m_cursor.peek();
        if (!t) return kSetNeedsParameter;
        // Looks one token past the name: SET TIMEOUT 60 changes the setting, while SET TIMEOUT =
        // 60 is handled as an assignment to a variable.
        const bool assignment = m_cursor.at + 1 < m_cursor.tokens.size() &&
            m_cursor.tokens[m_cursor.at + 1].kind == TokenKind::Symbol && m_cursor.tokens[m_cursor.at + 1].text == "=";
        if (!assignment && t->kind == TokenKind::Name &&
            (t->text == "ECHO" || t->text == "TIMEOUT" || t->text == "PORT"))
            return setting(t->text);
        if (ScriptError e = variableName(m_out.name)) return e;
        if (!m_cursor.take("=")) return kEqualsExpected;
        m_out.kind = StatementKind::Assign;
        // The variable's name decides the type the right side must have.
        if (ScriptError e = expression(IsStringName(m_out.name))) return e;
        return end();
    }

    ScriptError setting(const std::string& which) {
        ++m_cursor.at;
        if (which == "ECHO") {
            m_out.kind = StatementKind::SetEcho;
            // Read before take() below moves the cursor past the word.
            m_out.on = m_cursor.isName("ON");
            if (!m_cursor.take("ON") && !m_cursor.take("OFF")) return kInvalidSetParameter;
            return m_cursor.atEnd() ? kScriptOk : kInvalidSetParameter;
        }
        m_out.kind = which == "TIMEOUT" ? StatementKind::SetTimeout : StatementKind::SetPort;
        if (m_cursor.atEnd()) return kInvalidSetParameter;
        if (ScriptError e = expression(which == "PORT")) return e;
        return end();
    }

    ScriptError condition(StatementKind kind) {
        m_out.kind = kind;
        // Caught ahead of expression(), which would report a line ending here as kParameterError.
        if (m_cursor.atEnd() || m_cursor.isName("THEN")) return kMissingCondition;
        return expression(false);
    }

    ScriptError ifStatement() {
        if (ScriptError e = condition(StatementKind::If)) return e;
        // With tokens left but no THEN, end() chooses the error that fits the stray token.
        if (!m_cursor.take("THEN")) return m_cursor.atEnd() ? kMissingThen : end();
        // THEN must close the line, so the body of an IF goes on lines of its own.
        return m_cursor.atEnd() ? kScriptOk : kMisplacedKeyword;
    }

    ScriptError forStatement() {
        m_out.kind = StatementKind::For;
        if (ScriptError e = variableName(m_out.name)) return e;
        if (IsStringName(m_out.name)) return kInvalidVariableType;
        if (!m_cursor.take("=")) return kEqualsExpected;
        if (ScriptError e = expression(false)) return e;
        if (!m_cursor.take("TO")) return kMissingTo;
        if (ScriptError e = expression(false)) return e;
        // STEP is optional and shows in the count: FOR I = 1 TO 10 STEP 2 leaves three arguments,
        // without STEP there are two.
        if (m_cursor.take("STEP"))
            if (ScriptError e = expression(false)) return e;
        return end();
    }

    ScriptError next() {
        m_out.kind = StatementKind::Next;
        // A bare NEXT is valid and leaves the name empty.
        if (m_cursor.atEnd()) return kScriptOk;
        if (ScriptError e = variableName(m_out.name)) return e;
        return m_cursor.atEnd() ? kScriptOk : kParameterError;
    }

    ScriptError jump(StatementKind kind) {
        m_out.kind = kind;
        const Token* t = m_cursor.peek();
        // The whole line must be the keyword and one name. The label is not looked up here, so it
        // may be defined further down.
        if (!t || t->kind != TokenKind::Name || m_cursor.tokens.size() != 2) return kInvalidLabel;
        m_out.name = t->text;
        return kScriptOk;
    }

    ScriptError exit() {
        m_out.kind = StatementKind::Exit;
        if (m_cursor.atEnd()) return kScriptOk;
        if (ScriptError e = expression(false)) return e;
        return end();
    }

    // LOG OPEN file$ [, APPEND], LOG HOLD, LOG RESUME, LOG CLOSE.
    ScriptError log() {
        constexpr Simple kWords[] = {
            {"HOLD", StatementKind::LogHold}, {"RESUME", StatementKind::LogResume}, {"CLOSE", StatementKind::LogClose}};
        // A word that doesn't match leaves the cursor in place, so OPEN can still be tried after
        // the loop.
        for (const Simple& w : kWords)
            if (m_cursor.take(w.word)) return m_cursor.atEnd() ? statement(w.kind, "") : kParameterError;
        if (!m_cursor.take("OPEN")) return kParameterError;
        m_out.kind = StatementKind::LogOpen;
        if (m_cursor.atEnd()) return kMissingFileName;
        if (ScriptError e = expression(true)) return e;
        if (m_cursor.take(",")) {
            if (!m_cursor.take("APPEND")) return kParameterError;
            m_out.on = true;
        }
        return end();
    }

    ScriptError oneArgument(StatementKind kind, bool isString) {
        m_out.kind = kind;
        if (ScriptError e = expression(isString)) return e;
        return end();
    }

    // SEND protocol$, file$ [, file$ ...]; RECEIVE protocol$ [, file$].
    ScriptError transfer(StatementKind kind) {
        m_out.kind = kind;
        if (ScriptError e = expression(true)) return e;
        while (m_cursor.take(","))
            if (ScriptError e = expression(true)) return e;
        // The protocol counts as an argument: SEND needs at least two in all, RECEIVE takes one or
        // two.
        if (kind == StatementKind::Send && m_out.args.size() < 2) return kMissingFileName;
        if (kind == StatementKind::Receive && m_out.args.size() > 2) return kParameterError;
        return end();
    }

    // Patterns, then an optional integer: the seconds.
    ScriptError waitFor() {
        m_out.kind = StatementKind::WaitFor;
        const bool any = m_cursor.take("ANY");
        do {
            if (m_cursor.atEnd()) return kParameterError;
            Expr e;
            if (ScriptError err = ParseExpression(m_cursor, e)) return err;
            const bool seconds = !e.isString;
            // Seconds can't come first: at least one pattern must precede them.
            if (seconds && m_out.args.empty()) return kInvalidVariableType;
            m_out.args.push_back(std::move(e));
            if (seconds) return end();
            if (!any && m_out.args.size() == 1 && m_cursor.isSymbol(",")) {
                ++m_cursor.at;
                if (ScriptError err = expression(false)) return err;
                return end();
            }
        } while (any && m_cursor.take(","));
        return end();
    }

    ScriptError answer() {
        m_out.kind = StatementKind::Answer;
        if (m_cursor.atEnd()) return kScriptOk;
        if (ScriptError e = expression(false)) return e;
        return end();
    }

    ScriptError input() {
        m_out.kind = StatementKind::Input;
        if (ScriptError e = variableName(m_out.name)) return e;
        if (!IsStringName(m_out.name)) return kInvalidVariableType;
        // Takes up to two integers, each after a comma; a third comma is left for end() to reject.
        for (int i = 0; i < 2 && m_cursor.take(","); ++i)
            if (ScriptError e = expression(false)) return e;
        return end();
    }

    TokenCursor m_cursor;
    Statement& m_out;
};

} // namespace

// Pass a fresh Statement: arguments are appended and old fields are not reset. The line number and
// jump target are not set here.
ScriptError ParseStatement(const std::vector<Token>& tokens, Statement& out) {
    return StatementParser(tokens, out).parse();
}
