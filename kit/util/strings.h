#pragma once
// String, number and memory helpers.

#include "common/kit_api.h"

#include <cstddef>
#include <cstdint>

// The first c in text, or text's terminating NUL; never null.
OSTRAKIT_API char* LSTRCHR(const char* text, char c);
// The leading digits as a number (no sign), in 16 and in 32 bits.
OSTRAKIT_API int16_t LATOI(const char* text);
OSTRAKIT_API int32_t LATOL(const char* text);
// Every character up to the NUL taken as a digit, unchecked.
OSTRAKIT_API int16_t LATOI2(const char* text);
OSTRAKIT_API void* LMEMCPY(void* destination, const void* source, size_t count);
OSTRAKIT_API void* LMEMMOVE(void* destination, const void* source, size_t count);
OSTRAKIT_API void* LMEMSET(void* destination, int byte, size_t count);
// 1 when the count bytes are equal (and for a count of 0 or less), else 0.
OSTRAKIT_API int16_t LMEMCMP(const void* first, const void* second, int32_t count);
// The file part of path: after its last slash, or the whole path.
OSTRAKIT_API char* GETFILENAME(char* path);
// Ends path after its last slash (which stays); null when it has none.
OSTRAKIT_API char* GETPATHNAME(char* path);
