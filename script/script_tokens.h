#pragma once
// Walking the tokens of one line.

#include "script/script_lexer.h"

#include <vector>

struct TokenCursor {
    const std::vector<Token>& tokens;
    size_t at = 0;

    bool atEnd() const { return at >= tokens.size(); }
    const Token* peek() const { return atEnd() ? nullptr : &tokens[at]; }
    bool isSymbol(const char* symbol) const {
        return !atEnd() && tokens[at].kind == TokenKind::Symbol && tokens[at].text == symbol;
    }
    bool isName(const char* name) const {
        return !atEnd() && tokens[at].kind == TokenKind::Name && tokens[at].text == name;
    }
    // Steps past the symbol or name when it is next.
    bool take(const char* text) {
        if (!isSymbol(text) && !isName(text)) return false;
        ++at;
        return true;
    }
};
