#include "comm/engine/engine_hooks.h"

#include "common/session.h"

void TraceStateStep(Session* session) {
    // FIXME: write the state-step record (TRACEANALYSIS type 16) once the trace exists.
    (void)session;
}
