#include "comm/port_trace.h"

void TracePortEvent(Session*, TraceEvent, int16_t, const uint8_t*) {
    // FIXME: hand the event to TRACEANALYSIS once the trace file exists.
}
