/*
 * Looks variables up by a linear scan of at most kMostVariables entries, so a full table refuses
 * only new names, while a variable that already exists can still be reassigned.
 */
#include "script/script_variables.h"

const ScriptValue* ScriptVariables::find(const std::string& name) const {
    for (const Entry& e : m_entries)
        if (e.name == name) return &e.value;
    return nullptr;
}

ScriptError ScriptVariables::set(const std::string& name, ScriptValue value) {
    for (Entry& e : m_entries) {
        if (e.name == name) {
            e.value = std::move(value);
            return kScriptOk;
        }
    }
    if (m_entries.size() >= kMostVariables) return kInvalidVariable;
    m_entries.push_back({name, std::move(value)});
    return kScriptOk;
}
