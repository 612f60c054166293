#pragma once
// A loaded script: every line parsed, the labels found and each block linked to its end,
// so that a script with a fault in any line does not start at all.

#include "script/script_errors.h"
#include "script/script_statement.h"

#include <string>
#include <vector>

// Nesting limits of the loops.
inline constexpr int kDeepestWhile = 8;
inline constexpr int kDeepestFor = 8;

struct ScriptProgram {
    std::vector<Statement> statements; // statement i is line i + 1
};

// Parses and links text; the failure names the line it found.
ScriptFailure LoadProgram(const std::string& text, ScriptProgram& program);
