/*
 * Passes port events to TRACEANALYSIS with the kind as a number.
 */
#include "comm/port_trace.h"

#include "kit/services/services_api.h"

void TracePortEvent(Session* s, TraceEvent event, int16_t count, const uint8_t* data) {
    TRACEANALYSIS(s, int16_t(event), count, data);
}
