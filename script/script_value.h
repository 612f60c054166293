#pragma once
// A value of the script language: a 32-bit integer or a byte string.

#include <cstdint>
#include <string>

struct ScriptValue {
    bool isString = false;
    int32_t number = 0;
    std::string text;

    static ScriptValue of(int32_t n) { return ScriptValue{false, n, {}}; }
    static ScriptValue of(std::string s) { return ScriptValue{true, 0, std::move(s)}; }
};

// The longest string a script can build: more is an error, not a memory hog.
inline constexpr size_t kLongestScriptString = 32767;
