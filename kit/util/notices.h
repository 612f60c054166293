#pragma once
// The internal-error notice and the warning beep.

#include "common/kit_api.h"

#include <cstdint>

struct Session;

// "Error <code> Detected / Terminate?": OK ends the program at once with code; Cancel
// answers 0 and the program goes on.
OSTRAKIT_API int16_t MSGNOTIFY(Session* session, uint16_t code);
// Beeps when kind is 1 and the warning beeps are on. Answers 1.
OSTRAKIT_API int16_t GENERATESOUND(Session* session, int16_t kind);
