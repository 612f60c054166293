#include "comm/engine/engine.h"

#include "comm/engine/engine_hooks.h"
#include "comm/error_report.h"
#include "common/session.h"

namespace {

void Latch(Session* session) { session->abortRequested = 1; }

int16_t JudgeChecked(Session* session, const StateRow& row, int16_t result) {
    if (result >= 0 || result == Completed) return row.next;
    switch (result) {
    case Jump:
    case Retry: return session->currentState;
    case Fatal: Latch(session); return Aborted;
    case Aborted: return Aborted;
    default: Latch(session); return Completed;
    }
}

int16_t JudgeFinal(int16_t result) { return result == Fatal ? Fatal : Completed; }

int16_t JudgeTolerant(Session* session, const StateRow& row, int16_t result) {
    if (session->abortRequested == 1) return Aborted;
    switch (result) {
    case Fatal: Latch(session); return Aborted;
    case Retry: return session->currentState;
    default: return row.next;
    }
}

int16_t Judge(Session* session, const StateRow& row, int16_t result) {
    switch (row.kind) {
    case Unconditional: return row.next;
    case Checked: return JudgeChecked(session, row, result);
    case Final: return JudgeFinal(result);
    case Tolerant: return JudgeTolerant(session, row, result);
    default: ShowUnknownCondition(session); return Completed;
    }
}

} // namespace

int16_t AnalyzeTransition(Session* session, const StateRow& row, int16_t result) {
    int16_t value = Judge(session, row, result);
    ClearPendingError(session);
    return value;
}
