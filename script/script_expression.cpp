/*
 * Turns tokens into a typed expression tree, and later computes the value of that tree.
 * ParseExpression drives a recursive-descent parser whose levels call one another from the loosest
 * operator to the tightest, moving the caller's cursor and settling the type of each node on the
 * way. Evaluate then walks the finished tree, reading variables and calling built-in functions,
 * and relies on the types settled earlier. Both hand the first ScriptError straight up; kScriptOk
 * is zero, so a plain truth test detects failure.
 */
#include "script/script_expression.h"

#include "script/script_functions.h"
#include "script/script_variables.h"

namespace {

// Deeper nesting than this is refused rather than risking the stack.
constexpr int kDeepestExpression = 32;

// Words of the language that cannot name a variable.
constexpr const char* kReservedWords[] = {
    "AND",   "OR",    "NOT",  "MOD",  "THEN", "ELSE",   "ENDIF",  "TO",   "STEP",     "ANY",     "SET",     "IF",
    "WHILE", "WEND",  "FOR",  "NEXT", "GOTO", "GOSUB",  "RETURN", "EXIT", "TRANSMIT", "DISPLAY", "WAITFOR", "INPUT",
    "PAUSE", "CLEAR", "BEEP", "RUN",  "DIAL", "ANSWER", "HANGUP", "SEND", "RECEIVE",  "LOG",
};

class Parser {
public:
    explicit Parser(TokenCursor& cursor) : m_cursor(cursor) {}

    ScriptError expression(Expr& out) { return nested(&Parser::orLevel, out); }

private:
    using Level = ScriptError (Parser::*)(Expr&);

    // Every way back into a looser or equal level passes through here, so m_depth counts
    // parentheses, arguments and prefix operators. The whole expression is depth 1, so 31 nested
    // parentheses pass and the 32nd is refused. The early return leaves the count raised, which
    // does no harm because the error ends the parse.
    ScriptError nested(Level level, Expr& out) {
        if (++m_depth > kDeepestExpression) return kInvalidExpression;
        const ScriptError e = (this->*level)(out);
        --m_depth;
        return e;
    }

    // A left-associative chain of operators over the next level.
    ScriptError chain(Level next, std::initializer_list<const char*> operators, Expr& out) {
        // The left operand is parsed into out, and each turn of the loop wraps what out holds so
        // far as the left side of a new node. 10 - 4 - 3 therefore becomes (10 - 4) - 3, which is
        // 3.
        if (ScriptError e = (this->*next)(out)) return e;
        for (;;) {
            const char* op = nullptr;
            for (const char* candidate : operators)
                if (m_cursor.isSymbol(candidate) || m_cursor.isName(candidate)) op = candidate;
            // A token that is none of this level's operators stays unread for a looser level or
            // for the statement, which is how an expression ends before a word such as THEN.
            if (!op) return kScriptOk;
            ++m_cursor.at;
            Expr right;
            if (ScriptError e = (this->*next)(right)) return e;
            if (ScriptError e = combine(op, out, right)) return e;
        }
    }

    static bool isComparison(const std::string& op) {
        return op == "=" || op == "<>" || op == "<" || op == ">" || op == "<=" || op == ">=";
    }

    // Types: "+" and comparisons take two of a kind; everything else integers only.
    static ScriptError combine(const char* op, Expr& left, Expr& right) {
        const std::string name = op;
        // left is both operand and result: it is moved into the new node, and the node is then
        // moved back into it.
        if (left.isString != right.isString) return kInvalidVariableType;
        if (left.isString && name != "+" && !isComparison(name)) return kInvalidVariableType;
        Expr joined;
        joined.kind = Expr::Kind::Binary;
        joined.text = name;
        // Only a join yields a string. Comparing two strings yields an integer, so such a
        // comparison can itself be an operand of AND, OR or NOT.
        joined.isString = left.isString && name == "+";
        joined.operands.push_back(std::move(left));
        joined.operands.push_back(std::move(right));
        left = std::move(joined);
        return kScriptOk;
    }

    ScriptError orLevel(Expr& out) { return chain(&Parser::andLevel, {"OR"}, out); }
    ScriptError andLevel(Expr& out) { return chain(&Parser::notLevel, {"AND"}, out); }
    // NOT sits above the comparisons, so NOT A = 1 means NOT (A = 1).
    ScriptError notLevel(Expr& out) {
        if (!m_cursor.take("NOT")) return comparison(out);
        return unaryOf(Expr::Kind::Not, &Parser::notLevel, out);
    }
    // Comparisons chain like other operators: 3 > 2 > 1 is (3 > 2) > 1, which is 1 > 1 and gives
    // 0.
    ScriptError comparison(Expr& out) { return chain(&Parser::sum, {"=", "<>", "<", ">", "<=", ">="}, out); }
    ScriptError sum(Expr& out) { return chain(&Parser::product, {"+", "-"}, out); }
    ScriptError product(Expr& out) { return chain(&Parser::unary, {"*", "/", "MOD"}, out); }
    // The minus sign binds tighter than the products: -2 * 3 is (-2) * 3.
    ScriptError unary(Expr& out) {
        if (!m_cursor.take("-")) return primary(out);
        return unaryOf(Expr::Kind::Negate, &Parser::unary, out);
    }

    // The operand goes through nested because a run of NOTs or minus signs recurses once for each.
    ScriptError unaryOf(Expr::Kind kind, Level operand, Expr& out) {
        Expr inner;
        if (ScriptError e = nested(operand, inner)) return e;
        if (inner.isString) return kInvalidVariableType;
        out = Expr{kind, false, 0, {}, -1, {}};
        out.operands.push_back(std::move(inner));
        return kScriptOk;
    }

    ScriptError primary(Expr& out) {
        const Token* t = m_cursor.peek();
        // The tokens ran out where an operand was due, as after a trailing operator.
        if (!t) return kInvalidExpression;
        if (t->kind == TokenKind::Number) {
            out = Expr{Expr::Kind::Number, false, t->number, {}, -1, {}};
            ++m_cursor.at;
            return kScriptOk;
        }
        if (t->kind == TokenKind::String) {
            out = Expr{Expr::Kind::String, true, 0, t->text, -1, {}};
            ++m_cursor.at;
            return kScriptOk;
        }
        if (t->kind == TokenKind::Name) return name(out);
        // A closing parenthesis where an operand should stand gets its own error; any other symbol
        // is simply an invalid expression.
        if (!m_cursor.take("(")) return m_cursor.isSymbol(")") ? kUnbalancedParenthesis : kInvalidExpression;
        if (ScriptError e = nested(&Parser::orLevel, out)) return e;
        return m_cursor.take(")") ? kScriptOk : kUnbalancedParenthesis;
    }

    ScriptError name(Expr& out) {
        const std::string word = m_cursor.peek()->text;
        ++m_cursor.at;
        const int function = FindFunction(word);
        // The cursor is already past the word, so this looks at what follows it. A function needs
        // its parentheses even without arguments: TIME$() is a call, a bare TIME$ is
        // kMisplacedFunction, and an unknown word before "(" is kInvalidFunction.
        if (m_cursor.isSymbol("(")) {
            if (function < 0) return kInvalidFunction;
            return call(function, out);
        }
        if (function >= 0) return kMisplacedFunction;
        if (ScriptError e = CheckVariableName(word)) return e;
        out = Expr{Expr::Kind::Variable, IsStringName(word), 0, word, -1, {}};
        return kScriptOk;
    }

    ScriptError call(int function, Expr& out) {
        const BuiltInFunction& f = FunctionAt(function);
        out = Expr{Expr::Kind::Call, f.returnsString, 0, f.name, function, {}};
        ++m_cursor.at; // "("
        // One letter stands for each argument, 'S' for a string and anything else for an integer.
        // MID$ has "SNN", so the loop wants a string and two integers with commas between them.
        const std::string types = f.arguments;
        for (size_t i = 0; i < types.size(); ++i) {
            // A closing parenthesis here means too few arguments, and a comma left after the loop
            // means too many.
            if (i > 0 && !m_cursor.take(",")) return m_cursor.isSymbol(")") ? kInvalidFunctionStructure : kMissingComma;
            Expr argument;
            if (ScriptError e = nested(&Parser::orLevel, argument)) return e;
            if (argument.isString != (types[i] == 'S')) return kInvalidVariableType;
            out.operands.push_back(std::move(argument));
        }
        if (m_cursor.isSymbol(",")) return kInvalidFunctionStructure;
        return m_cursor.take(")") ? kScriptOk : kUnbalancedParenthesis;
    }

    TokenCursor& m_cursor;
    int m_depth = 0;
};

// Arithmetic wraps around at 32 bits, as the integers are 32-bit.
int32_t wrap(int64_t n) { return int32_t(uint32_t(uint64_t(n))); }

// Each operation is done in 64 bits and only then cut to 32, so 2147483647 + 1 gives -2147483648
// without signed overflow.
ScriptError arithmetic(const std::string& op, int32_t a, int32_t b, int32_t& r) {
    if (op == "+")
        r = wrap(int64_t(a) + b);
    else if (op == "-")
        r = wrap(int64_t(a) - b);
    else if (op == "*")
        r = wrap(int64_t(a) * b);
    else if (op == "/" || op == "MOD") {
        if (b == 0) return kInvalidExpression;
        // Division drops the fraction towards zero and MOD takes the sign of a: -7 / 2 is -3 and
        // -7 MOD 2 is -1. The 64-bit quotient also lets -2147483648 / -1 wrap instead of
        // overflowing.
        const int64_t q = int64_t(a) / b;
        r = op == "/" ? wrap(q) : wrap(int64_t(a) - q * b);
    } else if (op == "AND")
        r = (a != 0 && b != 0) ? 1 : 0;
    else if (op == "OR")
        r = (a != 0 || b != 0) ? 1 : 0;
    else
        return kInvalidExpression;
    return kScriptOk;
}

template <typename T>
int32_t compare(const std::string& op, const T& a, const T& b) {
    if (op == "=") return a == b;
    if (op == "<>") return a != b;
    if (op == "<") return a < b;
    if (op == ">") return a > b;
    if (op == "<=") return a <= b;
    // What remains is taken as ">=", so op must already be known to be a comparison. Strings
    // compare byte by byte, which puts "B" before "a".
    return a >= b;
}

ScriptError binary(const Expr& e, const ScriptValue& a, const ScriptValue& b, ScriptValue& out) {
    const std::string& op = e.text;
    const bool comparison = op == "=" || op == "<>" || op == "<" || op == ">" || op == "<=" || op == ">=";
    if (comparison) {
        // Looking at a alone is enough, because combine refused operands of different kinds.
        out = ScriptValue::of(a.isString ? compare(op, a.text, b.text) : compare(op, a.number, b.number));
        return kScriptOk;
    }
    if (a.isString) { // "+" joins
        // The length is tested before joining, so a string that would be too long is never built.
        if (a.text.size() + b.text.size() > kLongestScriptString) return kInvalidExpression;
        out = ScriptValue::of(a.text + b.text);
        return kScriptOk;
    }
    int32_t r = 0;
    if (ScriptError err = arithmetic(op, a.number, b.number, r)) return err;
    out = ScriptValue::of(r);
    return kScriptOk;
}

} // namespace

ScriptError ParseExpression(TokenCursor& cursor, Expr& out) { return Parser(cursor).expression(out); }

// The match is exact and the words are in capitals, so a name must come in capitals to be
// recognised as reserved.
ScriptError CheckVariableName(const std::string& name) {
    for (const char* word : kReservedWords)
        if (name == word) return kInvalidVariable;
    if (FindFunction(name) >= 0) return kMisplacedFunction;
    return kScriptOk;
}

ScriptError Evaluate(const Expr& e, Session* s, const ScriptVariables& variables, ScriptValue& out) {
    switch (e.kind) {
    case Expr::Kind::Number: out = ScriptValue::of(e.number); return kScriptOk;
    case Expr::Kind::String: out = ScriptValue::of(e.text); return kScriptOk;
    case Expr::Kind::Variable: {
        const ScriptValue* v = variables.find(e.text);
        // Parsing checks only that the name is allowed; a variable that does not exist is found
        // out here, when the statement runs.
        if (!v) return kNotAVariable;
        out = *v;
        return kScriptOk;
    }
    case Expr::Kind::Negate:
    case Expr::Kind::Not: {
        ScriptValue inner;
        if (ScriptError err = Evaluate(e.operands[0], s, variables, inner)) return err;
        // NOT gives 1 for zero and 0 for any other number. Negating -2147483648 wraps back to
        // itself.
        out = ScriptValue::of(e.kind == Expr::Kind::Not ? int32_t(inner.number == 0) : wrap(-int64_t(inner.number)));
        return kScriptOk;
    }
    case Expr::Kind::Binary: {
        // Both sides are evaluated before the operator is looked at, so AND and OR do not skip the
        // right side: its failure fails the whole expression even when the left side already
        // decides the answer.
        ScriptValue a, b;
        if (ScriptError err = Evaluate(e.operands[0], s, variables, a)) return err;
        if (ScriptError err = Evaluate(e.operands[1], s, variables, b)) return err;
        return binary(e, a, b, out);
    }
    case Expr::Kind::Call: {
        // The parser fixed the number and types of the operands, so the function body can index
        // args without checking.
        std::vector<ScriptValue> args(e.operands.size());
        for (size_t i = 0; i < args.size(); ++i)
            if (ScriptError err = Evaluate(e.operands[i], s, variables, args[i])) return err;
        return FunctionAt(e.function).body(s, args, out);
    }
    }
    return kInvalidExpression;
}
