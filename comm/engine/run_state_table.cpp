/*
 * Drives a table one row at a time. The handler does the step, the analyser turns its result into
 * a state id, and FindStateRow turns that id into the next row index. A negative value ends the
 * loop and becomes the answer.
 */
#include "comm/engine/engine.h"

#include "comm/engine/engine_hooks.h"
#include "common/session.h"

int16_t FindStateRow(const StateRow* table, int16_t state) {
    if (state <= 0) return 0;
    for (int16_t index = 0; table[index].state != 0; ++index)
        if (table[index].state == state) return index;
    return -1;
}

int16_t RunStateTable(Session* session, const StateRow* table, StateHandler handler, TransitionAnalyser analyser) {
    session->currentRow = 0;
    session->abortRequested = 0;
    do {
        session->errorSeverity = 0;
        const StateRow& row = table[session->currentRow];
        session->currentState = row.state;
        session->stateParameter = row.parameter;
        TraceStateStep(session);
        int16_t result = handler(session);
        int16_t value = analyser(session, row, result);
        session->currentState = value;
        // An id missing from the table gives -1, which ends the run with the value of
        // kStepCompleted.
        session->currentRow = value < 0 ? value : FindStateRow(table, value);
    } while (session->currentRow >= 0);
    return session->currentRow;
}
