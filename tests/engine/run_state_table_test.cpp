/*
 * Runs whole state tables through RunStateTable with a scripted handler and the real
 * AnalyzeTransition. For each state the handler notes the state and its parameter, then gives the
 * next scripted result, and the judgement of that result picks the following row or ends the run.
 * The tests compare the states visited, the returned code and what is left in the session. Handler
 * and fixture share the script through a global pointer, which has to be set before a run.
 */
#include "comm/engine/engine.h"

#include "common/session.h"
#include "tests/support/zeroed_session.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// A handler scripted by the test: it records the states it runs and answers from a script
// of steps, each of which may also move currentState or set the latch.
struct Step {
    int16_t result;
    // Since 0 means no move, a script cannot send the run to state 0.
    int16_t goTo = 0; // stored in currentState when not 0
    bool latchAbort = false;
};

// steps and next are the input and the place reached in it; the two other vectors record what the
// handler saw, one entry per call.
struct Script {
    std::vector<Step> steps;
    std::vector<int16_t> statesRun;
    std::vector<int16_t> parametersSeen;
    size_t next = 0;
};

// The handler receives only a Session, so it finds its script here. SetUp points it at the script
// of the current fixture.
Script* gScript = nullptr;

int16_t ScriptedHandler(Session* session) {
    gScript->statesRun.push_back(session->currentState);
    gScript->parametersSeen.push_back(session->stateParameter);
    EXPECT_EQ(session->errorSeverity, 0) << "every step starts without a pending severity";
    // Leaves a severity behind on purpose: the check above then fails on the next step unless the
    // judgement in between has cleared it.
    session->errorSeverity = -2;
    // A run longer than its script gets a fatal result, which ends it in a checked or final row
    // instead of letting it loop on.
    if (gScript->next >= gScript->steps.size()) return kStepFatal;
    const Step& step = gScript->steps[gScript->next++];
    if (step.goTo) session->currentState = step.goTo;
    if (step.latchAbort) session->abortRequested = 1;
    return step.result;
}

class RunStateTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        session_ = ZeroedSession();
        gScript = &script_;
    }
    // Replaces only the steps. The position and the records carry on from an earlier run, so a
    // test that runs twice must reset script_ in between.
    int16_t run(const StateRow* table, std::vector<Step> steps) {
        script_.steps = std::move(steps);
        return RunStateTable(session_.get(), table, ScriptedHandler, AnalyzeTransition);
    }
    std::unique_ptr<Session> session_;
    Script script_;
};

// The first row is where a run begins, whatever its state id.
const StateRow kDial[] = {
    {250, 10, kTransitionUnconditional, 0},  {10, 20, kTransitionChecked, 10},
    {20, kEndState, kTransitionChecked, 10}, {kEndState, 0, kTransitionFinal, 0},
    {kFailState, 0, kTransitionFinal, 0},    {0, 0, 0, 0},
};

TEST_F(RunStateTableTest, RunsFromTheFirstRowToTheFinalOne) {
    session_->abortRequested = 1;
    // The fatal result is ignored because the first row is unconditional, and 12 counts as success
    // in a checked row.
    EXPECT_EQ(run(kDial, {{kStepFatal}, {0}, {12}, {kStepCompleted}}), kStepCompleted);
    EXPECT_EQ(script_.statesRun, (std::vector<int16_t>{250, 10, 20, kEndState}));
    // These are the fourth fields of the rows visited, handed to the handler in stateParameter.
    EXPECT_EQ(script_.parametersSeen, (std::vector<int16_t>{0, 10, 10, 0}));
    // At the end both fields hold the end code in place of a row index and a state id.
    EXPECT_EQ(session_->currentRow, kStepCompleted);
    EXPECT_EQ(session_->currentState, kStepCompleted);
    EXPECT_EQ(session_->abortRequested, 0) << "the latch is cleared at the start of a run";
}

TEST_F(RunStateTableTest, ANextOfZeroRestartsAtRowZero) {
    const StateRow table[] = {{5, 6, kTransitionChecked, 0},
                              {6, 0, kTransitionChecked, 0},
                              {kEndState, 0, kTransitionFinal, 0},
                              {0, 0, 0, 0}};
    // State 6 has next 0, which leads back to state 5. On the second pass the jump to kEndState
    // breaks the circle.
    EXPECT_EQ(run(table, {{0}, {0}, {0}, {kStepJump, kEndState}, {kStepCompleted}}), kStepCompleted);
    EXPECT_EQ(script_.statesRun, (std::vector<int16_t>{5, 6, 5, 6, kEndState}));
}

TEST_F(RunStateTableTest, AnUnknownNextStateEndsTheRunQuietly) {
    const StateRow table[] = {{5, 77, kTransitionChecked, 0}, {kEndState, 0, kTransitionFinal, 0}, {0, 0, 0, 0}};
    // No row has the id 77, so the lookup gives -1 and the run stops without a message or a latch.
    EXPECT_EQ(run(table, {{0}}), kStepCompleted);
    EXPECT_EQ(script_.statesRun, (std::vector<int16_t>{5}));
    EXPECT_EQ(session_->currentRow, -1);
    EXPECT_EQ(session_->abortRequested, 0);
}

TEST_F(RunStateTableTest, JumpWithoutANewStateRepeatsTheState) {
    // A jump goes to currentState. The handler left it at 10, so state 10 runs three times until a
    // 0 moves it on.
    EXPECT_EQ(run(kDial, {{0}, {kStepJump}, {kStepJump}, {0}, {0}, {kStepCompleted}}), kStepCompleted);
    EXPECT_EQ(script_.statesRun, (std::vector<int16_t>{250, 10, 10, 10, 20, kEndState}));
}

TEST_F(RunStateTableTest, JumpAndRetryGoWhereTheHandlerSays) {
    // No row of kDial has kFailState as its next, so it can be reached only through the state the
    // handler stores.
    EXPECT_EQ(run(kDial, {{0}, {kStepRetry, kFailState}, {kStepCompleted}}), kStepCompleted);
    EXPECT_EQ(script_.statesRun, (std::vector<int16_t>{250, 10, kFailState}));
}

TEST_F(RunStateTableTest, FatalInACheckedRowAbortsAndLatches) {
    EXPECT_EQ(run(kDial, {{0}, {kStepFatal}}), kStepAborted);
    EXPECT_EQ(script_.statesRun, (std::vector<int16_t>{250, 10}));
    EXPECT_EQ(session_->abortRequested, 1);
    EXPECT_EQ(session_->currentRow, kStepAborted);
}

TEST_F(RunStateTableTest, FatalInAFinalRowEndsFatalLeavingTheLatch) {
    // The final row passes the fatal code on as the result, where a checked row would turn it into
    // kStepAborted.
    EXPECT_EQ(run(kDial, {{0}, {0}, {0}, {kStepFatal}}), kStepFatal);
    EXPECT_EQ(session_->abortRequested, 0);
}

TEST_F(RunStateTableTest, ATolerantRowRunsWithTheLatchSetThenStops) {
    const StateRow table[] = {
        {5, 6, kTransitionChecked, 0}, {6, 7, kTransitionTolerant, 0}, {7, 0, kTransitionFinal, 0}, {0, 0, 0, 0}};
    // The latch set in state 5 comes with an aborted result, so the checked row ends the run
    // before the tolerant one is reached.
    EXPECT_EQ(run(table, {{kStepAborted, 0, true}}), kStepAborted);
    EXPECT_EQ(script_.statesRun, (std::vector<int16_t>{5}));
    const StateRow hangUp[] = {{6, 7, kTransitionTolerant, 0}, {7, 0, kTransitionFinal, 0}, {0, 0, 0, 0}};
    script_ = {};
    // Here the tolerant row comes first. Its handler runs and returns 0, but the latch set
    // meanwhile ends the run before state 7.
    EXPECT_EQ(run(hangUp, {{0, 0, true}}), kStepAborted);
    EXPECT_EQ(script_.statesRun, (std::vector<int16_t>{6}));
}

TEST_F(RunStateTableTest, AFailureInACheckedRowEndsCompletedButLatched) {
    // The return value is the same as after a good run; only abortRequested tells the two apart.
    EXPECT_EQ(run(kDial, {{0}, {-2}}), kStepCompleted);
    EXPECT_EQ(session_->abortRequested, 1);
}

TEST_F(RunStateTableTest, UnconditionalRowsIgnoreEveryResult) {
    const StateRow table[] = {{1, 2, kTransitionUnconditional, 0},
                              {2, 3, kTransitionUnconditional, 0},
                              {3, 9999, kTransitionUnconditional, 0},
                              {kEndState, 0, kTransitionFinal, 0},
                              {0, 0, 0, 0}};
    // The third step stores 1 in currentState, yet the run goes on to the row's own next. That
    // 9999 has to be the id kEndState stands for.
    EXPECT_EQ(run(table, {{kStepFatal}, {kStepAborted}, {kStepJump, 1}, {kStepCompleted}}), kStepCompleted);
    EXPECT_EQ(script_.statesRun, (std::vector<int16_t>{1, 2, 3, kEndState}));
}

} // namespace
