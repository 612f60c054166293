#pragma once
// Expressions: parsed once when the script is loaded, with their types checked then, and
// evaluated each time their statement runs.

#include "common/session.h"
#include "script/script_errors.h"
#include "script/script_tokens.h"
#include "script/script_value.h"

#include <string>
#include <vector>

class ScriptVariables;

struct Expr {
    enum class Kind : uint8_t { Number, String, Variable, Negate, Not, Binary, Call };
    Kind kind = Kind::Number;
    bool isString = false;
    int32_t number = 0;
    std::string text; // the string, the variable's name or the binary operator
    int function = -1; // index into the built-in functions
    std::vector<Expr> operands;
};

// Parses an expression starting at the cursor (which ends after it).
ScriptError ParseExpression(TokenCursor& cursor, Expr& out);

// A name that can hold a variable: not a keyword, an operator or a built-in function.
ScriptError CheckVariableName(const std::string& name);
inline bool IsStringName(const std::string& name) { return !name.empty() && name.back() == '$'; }

ScriptError Evaluate(const Expr& e, Session* s, const ScriptVariables& variables, ScriptValue& out);
