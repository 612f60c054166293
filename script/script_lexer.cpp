/*
 * Turns a line into tokens in one pass from left to right. LexLine chooses the kind of token by
 * its first character, and the helpers move the shared index past what they read, so a branch must
 * advance it or leave the loop. String literals are read raw first and then decoded by
 * DecodeCaretText. The first failure ends the pass, and the tokens found before it stay in the
 * vector.
 */
#include "script/script_lexer.h"

#include <cctype>

namespace {

// A digit can continue a name but not start one, so 9A becomes the number 9 followed by the name
// A.
bool isNameStart(unsigned char c) { return std::isalpha(c) || c == '_'; }
bool isNamePart(unsigned char c) { return std::isalnum(c) || c == '_'; }

// The raw text between the quotes starting at i ("" kept as one quote); i ends past the
// closing quote. False when the line ends first.
bool readString(const std::string& line, size_t& i, std::string& raw) {
    for (++i; i < line.size(); ++i) {
        if (line[i] != '"') {
            raw += line[i];
        } else if (i + 1 < line.size() && line[i + 1] == '"') {
            raw += '"';
            ++i;
        } else {
            ++i;
            return true;
        }
    }
    return false;
}

bool readNumber(const std::string& line, size_t& i, int32_t& value) {
    int64_t n = 0;
    for (; i < line.size() && std::isdigit(static_cast<unsigned char>(line[i])); ++i) {
        n = n * 10 + (line[i] - '0');
        // Testing after each digit keeps n far inside 64 bits however many digits follow:
        // 2147483647 passes, 2147483648 fails. A minus sign is a symbol of its own, so n is not
        // negative here.
        if (n > INT32_MAX) return false;
    }
    value = int32_t(n);
    return true;
}

const char* twoCharSymbol(const std::string& line, size_t i) {
    if (i + 1 >= line.size()) return nullptr;
    const std::string pair = line.substr(i, 2);
    for (const char* symbol : {"<=", ">=", "<>"})
        if (pair == symbol) return symbol;
    return nullptr;
}

} // namespace

std::string DecodeCaretText(const std::string& raw) {
    std::string text;
    for (size_t i = 0; i < raw.size(); ++i) {
        // A caret at the very end gets NUL as its next character and so stands for itself.
        const char next = i + 1 < raw.size() ? raw[i + 1] : '\0';
        if (raw[i] == '^' && next == '^') {
            text += '^';
            ++i;
        } else if (raw[i] == '^' && (std::isalpha(static_cast<unsigned char>(next)) || next == '[')) {
            // M is 77, so ^M and ^m both give 13; [ is 91 and gives 27.
            text += char(std::toupper(static_cast<unsigned char>(next)) - 64);
            ++i;
        } else {
            text += raw[i];
        }
    }
    return text;
}

ScriptError LexLine(const std::string& line, std::vector<Token>& tokens) {
    tokens.clear();
    for (size_t i = 0; i < line.size();) {
        const auto c = static_cast<unsigned char>(line[i]);
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == ';') {
            break;
        } else if (c == '"') {
            std::string raw;
            if (!readString(line, i, raw)) return kUnexpectedEndOfLine;
            tokens.push_back({TokenKind::String, DecodeCaretText(raw)});
        } else if (std::isdigit(c)) {
            Token t{TokenKind::Number, {}};
            if (!readNumber(line, i, t.number)) return kInvalidExpression;
            tokens.push_back(t);
        } else if (isNameStart(c)) {
            std::string name;
            while (i < line.size() && isNamePart(static_cast<unsigned char>(line[i])))
                name += char(std::toupper(static_cast<unsigned char>(line[i++])));
            if (i < line.size() && line[i] == '$') name += line[i++];
            tokens.push_back({TokenKind::Name, name});
        } else if (const char* pair = twoCharSymbol(line, i)) {
            // Tried before the single characters, or <= would come out as < and =.
            tokens.push_back({TokenKind::Symbol, pair});
            i += 2;
        } else if (std::string("=<>+-*/(),:").find(char(c)) != std::string::npos) {
            tokens.push_back({TokenKind::Symbol, std::string(1, char(c))});
            ++i;
        } else {
            return kUndefinedElement;
        }
    }
    return kScriptOk;
}
