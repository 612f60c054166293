/*
 * Turns a handler's result into the next state id or a negative run result. The row's kind picks
 * the rule: move on regardless, move on after success, end the run, or move on despite plain
 * failures. The pending error is cleared whatever the verdict.
 */
#include "comm/engine/engine.h"

#include "comm/engine/engine_hooks.h"
#include "comm/error_report.h"
#include "common/session.h"

namespace {

void Latch(Session* session) { session->abortRequested = 1; }

int16_t JudgeChecked(Session* session, const StateRow& row, int16_t result) {
    if (result >= 0 || result == kStepCompleted) return row.next;
    switch (result) {
    case kStepJump:
    // Read from the Session, not from row.state: a handler that changed currentState redirects the
    // run, otherwise the same row repeats.
    case kStepRetry: return session->currentState;
    case kStepFatal: Latch(session); return kStepAborted;
    case kStepAborted: return kStepAborted;
    // Other negatives, such as -2, end the run as completed but leave abortRequested set.
    default: Latch(session); return kStepCompleted;
    }
}

int16_t JudgeFinal(int16_t result) { return result == kStepFatal ? kStepFatal : kStepCompleted; }

int16_t JudgeTolerant(Session* session, const StateRow& row, int16_t result) {
    // A requested abort wins even over a successful step.
    if (session->abortRequested == 1) return kStepAborted;
    switch (result) {
    case kStepFatal: Latch(session); return kStepAborted;
    case kStepRetry: return session->currentState;
    default: return row.next;
    }
}

int16_t Judge(Session* session, const StateRow& row, int16_t result) {
    switch (row.kind) {
    case kTransitionUnconditional: return row.next;
    case kTransitionChecked: return JudgeChecked(session, row, result);
    case kTransitionFinal: return JudgeFinal(result);
    case kTransitionTolerant: return JudgeTolerant(session, row, result);
    default: ShowUnknownCondition(session); return kStepCompleted;
    }
}

} // namespace

int16_t AnalyzeTransition(Session* session, const StateRow& row, int16_t result) {
    int16_t value = Judge(session, row, result);
    ClearPendingError(session);
    return value;
}
