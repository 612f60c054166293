#pragma once
// Trace events of the port: the trace file records them with the Session's port state.

#include "common/session.h"

#include <cstdint>

enum class TraceEvent : int16_t { Data = 2, Error = 4, Settings = 8 };

// Records one event (data: count bytes, or null).
void TracePortEvent(Session* s, TraceEvent event, int16_t count, const uint8_t* data);
