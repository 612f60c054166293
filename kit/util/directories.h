#pragma once
// Directory helpers: each strips one trailing slash (but not from "/") and answers 0 on
// success or the system's error number.

#include "common/kit_api.h"

#include <cstdint>

OSTRAKIT_API int16_t CHGDIR(char* path);
OSTRAKIT_API int16_t MKDIR(char* path);
OSTRAKIT_API int16_t RMDIR(char* path);
