#pragma once
// The ASCII protocol on the state-machine engine: a file sent as it is, paced by a transmit
// budget, or the bytes of the line written to a file until a Ctrl-Z, silence or Cancel.

#include "comm/engine/engine.h"
#include "common/session.h"

#include <cstdint>

// The table for a direction (1546 send, 1547 receive).
const StateRow* AsciiTableFor(int16_t direction);
// The state handler of both tables.
int16_t AsciiStep(Session* s);
