#pragma once
// ZMODEM on the state-machine engine: one handler for the send and the receive table.

#include "comm/engine/engine.h"
#include "common/session.h"

#include <cstdint>

// The state handler of both ZMODEM tables.
int16_t ZmodemStep(Session* s);

// The table for a direction: 1546 send, 1547 receive.
const StateRow* ZmodemTableFor(int16_t direction);
