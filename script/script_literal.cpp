/*
 * Builds the expression in one pass, remembering whether a quoted string is open, so that
 * neighbouring ordinary characters share one literal.
 */
#include "script/script_literal.h"

namespace {

// Control characters 1 to 27 have a "^" form (^A .. ^Z, ^[); NUL, 28 to 31 and DEL do not.
bool hasCaretForm(unsigned char c) { return c >= 1 && c <= 27; }
bool needsChr(unsigned char c) { return (c < 32 && !hasCaretForm(c)) || c == 127; }

} // namespace

std::string ScriptLiteral(const std::string& bytes) {
    std::string out;
    bool inString = false;
    auto join = [&out] {
        if (!out.empty()) out += " + ";
    };
    // The bytes A, NUL, B give "A" + CHR$(0) + "B".
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (needsChr(c)) {
            if (inString) out += '"';
            inString = false;
            join();
            out += "CHR$(" + std::to_string(c) + ")";
            continue;
        }
        if (!inString) {
            join();
            out += '"';
            inString = true;
        }
        // Quotes and carets are doubled because the lexer would take a single one as the end of
        // the string or the start of a control character.
        if (c == '"')
            out += "\"\"";
        else if (c == '^')
            out += "^^";
        else if (c == 27)
            out += "^[";
        else if (c < 32)
            out += std::string("^") + char(c + 64);
        else
            out += ch;
    }
    if (inString) out += '"';
    // Empty input still has to give a valid expression, the empty literal.
    return out.empty() ? "\"\"" : out;
}
