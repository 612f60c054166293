#pragma once
// The width of a text in a drawing context's current font.

#include "common/kit_api.h"
#include "platform/types.h"

#include <cstdint>

// The sum of the widths of the text's characters.
OSTRAKIT_API int16_t GETSTRINGWIDTH(plat::HDc dc, const char* text);
