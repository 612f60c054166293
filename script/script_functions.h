#pragma once
// The built-in functions: their names, argument and result types, and bodies.

#include "common/session.h"
#include "script/script_errors.h"
#include "script/script_value.h"

#include <string>
#include <vector>

struct BuiltInFunction {
    const char* name;
    bool returnsString;
    const char* arguments; // one letter per argument: 'S' string, 'N' integer
    ScriptError (*body)(Session* s, const std::vector<ScriptValue>& args, ScriptValue& result);
};

// The index of the function of that (upper-case) name, -1 when there is none.
int FindFunction(const std::string& name);
const BuiltInFunction& FunctionAt(int index);
