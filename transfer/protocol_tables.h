#pragma once
// The one place that knows which state table and handler run each transfer protocol.

#include "comm/engine/engine.h"

#include <cstdint>

struct ProtocolRun {
    const StateRow* table; // nullptr: the protocol has no table, nothing runs
    StateHandler handler;
};

// The table of protocol (the Session's protocol number) for direction (1546 send, 1547
// receive) with its handler.
ProtocolRun ProtocolRunFor(int16_t protocol, int16_t direction);
