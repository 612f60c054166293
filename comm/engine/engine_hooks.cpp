/*
 * Forwards the step to TRACEANALYSIS, passing the Session but no data pointer.
 */
#include "comm/engine/engine_hooks.h"

#include "common/session.h"
#include "kit/services/services_api.h"

void TraceStateStep(Session* session) { TRACEANALYSIS(session, trace_op::stateStep, 0, nullptr); }
