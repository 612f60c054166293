#pragma once
// What the engine asks of the rest of the program: the trace of each step, the notice of
// an unknown transition kind, and clearing the pending error.

struct Session;

// Records currentState and stateParameter of the step about to run.
void TraceStateStep(Session* session);
// "Unknown Condition" / "State Analysis", owned by the main window.
void ShowUnknownCondition(Session* session);
// FIXME: this is ClearPendingError; call that once the error report links on its own (its
// file pulls in the message pump, which needs accelerators not built yet).
void ClearPendingErrorOf(Session* session);
