#pragma once
// What the engine asks of the rest of the program: the trace of each step and the notice of
// an unknown transition kind.

struct Session;

// Records currentState and stateParameter of the step about to run.
void TraceStateStep(Session* session);
// "Unknown Condition" / "State Analysis", owned by the main window.
void ShowUnknownCondition(Session* session);
