#pragma once
// One statement of a script, as parsed from its line.

#include "script/script_errors.h"
#include "script/script_expression.h"
#include "script/script_lexer.h"

#include <string>
#include <vector>

enum class StatementKind : uint8_t {
    Nothing, // an empty line or a comment
    Label,
    Assign,
    SetEcho,
    SetTimeout,
    SetPort,
    If,
    Else,
    EndIf,
    While,
    Wend,
    For,
    Next,
    Goto,
    Gosub,
    Return,
    Exit,
    Transmit,
    Display,
    WaitFor, // one pattern or several (WAITFOR ANY)
    Input,
    Pause,
    Clear,
    Beep,
    Run,
    LogOpen, // on: APPEND
    LogHold,
    LogResume,
    LogClose,
    Dial, // the directory entry of the title, "" the current entry
    Answer, // the seconds when given
    HangUp,
    Send, // the protocol, then the files
    Receive, // the protocol, then the file of a single-file protocol
};

struct Statement {
    StatementKind kind = StatementKind::Nothing;
    int line = 0;
    std::string name; // the variable or label
    // The expressions in their order on the line. WAITFOR: the patterns, then the seconds
    // when given (the one integer). INPUT: seconds, echo. FOR: start, end, step.
    std::vector<Expr> args;
    bool on = false; // SET ECHO ON; LOG OPEN with APPEND
    int jump = -1; // the statement a block or jump continues at, set when the program is linked
};

ScriptError ParseStatement(const std::vector<Token>& tokens, Statement& out);
