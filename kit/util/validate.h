#pragma once
// Checks of what the user types into dialogs; each answers 1 for valid input, 0 otherwise.

#include "common/kit_api.h"

#include <cstdint>

OSTRAKIT_API int16_t ISVALIDNUMBER(int16_t value, int16_t translated, int16_t lowest, int16_t highest);
OSTRAKIT_API int16_t ISVALIDFUNCTIONKEY(const char* text);
OSTRAKIT_API int16_t ISVALIDTITLE(const char* text);
OSTRAKIT_API int16_t ISVALIDPHONE(const char* text);
OSTRAKIT_API int16_t ISVALIDINITSTRING(const char* text);
// An absolute path; a trailing slash is removed, the directory made current or created.
OSTRAKIT_API int16_t ISVALIDPATH(char* path);
// An 8.3 name whose extension begins with extension; a name without a dot gets "." and
// the extension appended, so name needs room for 10 + strlen(extension) bytes.
OSTRAKIT_API int16_t ISVALIDFILENAME(char* name, const char* extension);
