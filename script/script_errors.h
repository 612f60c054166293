#pragma once
// The script engine's failures: the numbers of their texts in the program's string table.

#include <cstdint>

enum ScriptError : uint16_t {
    kScriptOk = 0,
    kUnexpectedEndOfLine = 31000,
    kInvalidVariable = 31001,
    kInvalidVariableType = 31002,
    kNotAVariable = 31003,
    kEqualsExpected = 31004,
    kInvalidExpression = 31005,
    kUnbalancedParenthesis = 31006,
    kDuplicateVariable = 31007,
    kParameterError = 31009,
    kMissingCondition = 31011,
    kMissingThen = 31012,
    kMissingTo = 31013,
    kForNestedTooDeep = 31014,
    kSetNeedsParameter = 31015,
    kInvalidSetParameter = 31016,
    kUnexpectedNext = 31017,
    kInvalidLabel = 31019,
    kUndefinedLabel = 31020,
    kNeedsConnection = 31021,
    kUndefinedStatement = 31022,
    kWaitForOverflow = 31024,
    kMisplacedKeyword = 31025,
    kAbortAccepted = 31026,
    kMissingComma = 31027,
    kPortAlreadyConnected = 31028,
    kDialingError = 31029,
    kUndefinedElement = 31030,
    kComPortOpenError = 31031,
    kLogNotHeld = 31032,
    kLogAlreadyHeld = 31033,
    kLogCreateError = 31034,
    kLogAlreadyExists = 31035,
    kMissingFileName = 31036,
    kProtocolSelectionError = 31037,
    kFileOpenError = 31038,
    kFileExistsAlready = 31039,
    kMisplacedFunction = 31044,
    kInvalidFunction = 31045,
    kWhileNestedTooDeep = 31046,
    kUnexpectedWend = 31047,
    kInvalidFunctionStructure = 31049,
    kUnbalancedIf = 31050,
    kUnbalancedWhile = 31051,
    kUnbalancedFor = 31052,
    kInvalidNesting = 31053,
    kScriptNotFound = 5008, // "Script file cannot be found."
};

// A failure and the script line (1-based) it belongs to; line 0 for the file as a whole.
struct ScriptFailure {
    ScriptError code = kScriptOk;
    int line = 0;
    explicit operator bool() const { return code != kScriptOk; }
};
