/*
 * Stateless helpers for strings, numbers and memory. The number parsers report no errors: they
 * wrap on overflow. The path helpers work inside the caller's buffer and allocate nothing.
 */
#include "kit/util/util_api.h"

#include <cstring>
#include <type_traits>

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Unsigned arithmetic lets a number that is too large wrap instead of overflowing a signed type:
// in 16 bits "70000" gives 4464. Text without a leading digit gives 0.
template <class Number>
Number leadingDigits(const char* text) {
    using Unsigned = std::make_unsigned_t<Number>;
    Unsigned value = 0;
    for (; isDigit(*text); ++text) value = Unsigned(value * 10 + Unsigned(*text - '0'));
    return Number(value);
}

} // namespace

char* LSTRCHR(const char* text, char c) {
    while (*text && *text != c) ++text;
    return const_cast<char*>(text);
}

int16_t LATOI(const char* text) { return leadingDigits<int16_t>(text); }

int32_t LATOL(const char* text) { return leadingDigits<int32_t>(text); }

// A letter counts by its distance from '0', so "1A" gives 1 * 10 + 17 = 27.
int16_t LATOI2(const char* text) {
    uint16_t value = 0;
    for (; *text; ++text) value = uint16_t(value * 10 + uint16_t(*text - '0'));
    return int16_t(value);
}

void* LMEMCPY(void* destination, const void* source, size_t count) { return std::memcpy(destination, source, count); }

void* LMEMMOVE(void* destination, const void* source, size_t count) { return std::memmove(destination, source, count); }

void* LMEMSET(void* destination, int byte, size_t count) { return std::memset(destination, byte, count); }

int16_t LMEMCMP(const void* first, const void* second, int32_t count) {
    return count <= 0 || std::memcmp(first, second, size_t(count)) == 0;
}

char* GETFILENAME(char* path) {
    char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

char* GETPATHNAME(char* path) {
    char* slash = std::strrchr(path, '/');
    if (!slash) return nullptr;
    // This overwrites the first character of the file name, so a pointer GETFILENAME gave for the
    // same buffer now reads as empty.
    slash[1] = '\0';
    return path;
}
