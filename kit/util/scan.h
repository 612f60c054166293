#pragma once
// _WSSCANF: the scanner of configuration values. Fields are separated by the characters
// that follow their conversions in the format: "%d" and "%u" (16 bits), "%l" (32 bits),
// "%b" (8 bits, every character taken as a digit) and "%s" (text, cut to its target's
// width less one). Each target names its width, so no field can run past it. A number
// that ends the format ends at a comma as well.

#include "common/kit_api.h"

#include <cstddef>
#include <cstdint>
#include <span>

struct ScanTarget {
    enum class Kind : uint8_t { Bits8, Bits16, Bits32, Text };
    Kind kind;
    void* field;
    size_t width; // bytes of a text target, terminator included
};

inline ScanTarget ScanInto(int16_t& f) { return {ScanTarget::Kind::Bits16, &f, 0}; }
inline ScanTarget ScanInto(uint16_t& f) { return {ScanTarget::Kind::Bits16, &f, 0}; }
inline ScanTarget ScanInto(int32_t& f) { return {ScanTarget::Kind::Bits32, &f, 0}; }
inline ScanTarget ScanInto(uint32_t& f) { return {ScanTarget::Kind::Bits32, &f, 0}; }
inline ScanTarget ScanInto(uint8_t& f) { return {ScanTarget::Kind::Bits8, &f, 0}; }
template <size_t N>
ScanTarget ScanInto(char (&f)[N]) {
    return {ScanTarget::Kind::Text, f, N};
}
inline ScanTarget ScanText(char* f, size_t width) { return {ScanTarget::Kind::Text, f, width}; }

// Targets the input does not reach are left as they are; a conversion whose target has
// another width stores nothing. Answers 1.
OSTRAKIT_API int16_t _WSSCANF(const char* input, const char* format, std::span<const ScanTarget> targets);

template <class... Fields>
int16_t _WSSCANF(const char* input, const char* format, Fields&... fields) {
    const ScanTarget targets[] = {ScanInto(fields)...};
    return _WSSCANF(input, format, std::span<const ScanTarget>(targets));
}
