#pragma once
// The variables of a running script: created by their first assignment, at most 64.

#include "script/script_errors.h"
#include "script/script_value.h"

#include <string>
#include <vector>

inline constexpr size_t kMostVariables = 64;

class ScriptVariables {
public:
    // Null when the variable was never assigned.
    const ScriptValue* find(const std::string& name) const;
    // Assigns, creating the variable; the value's type must be the name's (checked when
    // the script was loaded). kInvalidVariable when a 65th variable would be made.
    ScriptError set(const std::string& name, ScriptValue value);

private:
    struct Entry {
        std::string name;
        ScriptValue value;
    };
    std::vector<Entry> m_entries;
};
