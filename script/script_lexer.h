#pragma once
// Splits one script line into tokens: names (upper-cased; a string variable's name ends in
// "$"), integers, strings (with "^" notation and "" decoded) and symbols. ";" outside a
// string ends the line.

#include "script/script_errors.h"

#include <cstdint>
#include <string>
#include <vector>

enum class TokenKind : uint8_t { Name, Number, String, Symbol };

struct Token {
    TokenKind kind;
    std::string text; // the upper-cased name, the decoded string or the symbol ("<=", "(")
    int32_t number = 0;
};

// The tokens of line, or the failure (unterminated string, stray character, huge number).
ScriptError LexLine(const std::string& line, std::vector<Token>& tokens);

// The text of a string literal: "^" before a letter or "[" gives that control character,
// "^^" a caret; any other "^" stands for itself.
std::string DecodeCaretText(const std::string& raw);
