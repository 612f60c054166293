#pragma once
// Writing bytes back as a script expression: a quoted string in "^" notation with ""
// for a quote, joined with CHR$() for the characters that notation cannot give.

#include <string>

std::string ScriptLiteral(const std::string& bytes);
