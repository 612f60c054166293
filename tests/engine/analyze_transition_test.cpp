/*
 * Checks the two functions that steer a state table. AnalyzeTransition takes a row and its
 * handler's result and gives either the next state or a negative end code, and may set the abort
 * latch in the session. The main test runs each listed result and latch through the four
 * transition kinds and compares both outcomes with a table. FindStateRow turns a state id into a
 * row index. A last test covers kinds outside the known range, which are reported in a message
 * box.
 */
#include "comm/engine/engine.h"

#include "common/session.h"
#include "tests/support/zeroed_session.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

// The two ids differ so that the returned value tells whether the row's next field or the
// session's currentState was used.
constexpr int16_t kNext = 100; // the row's next field
constexpr int16_t kCurrent = 200; // what the handler left in currentState

// The judgement of one result by one kind: the value, and the latch afterwards.
struct Cell {
    int16_t value;
    int16_t latch;
};

struct Row {
    int16_t result;
    int16_t latchBefore;
    // Indexed directly by the kind's number, so the columns must stay in the order of the
    // TransitionKind values.
    Cell byKind[4]; // by TransitionKind
};

// The judgement table, written out cell by cell.
const Row kTable[] = {
    // result  latch   unconditional   checked          final        tolerant
    {5, 0, {{kNext, 0}, {kNext, 0}, {-1, 0}, {kNext, 0}}},
    {0, 0, {{kNext, 0}, {kNext, 0}, {-1, 0}, {kNext, 0}}},
    {kStepCompleted, 0, {{kNext, 0}, {kNext, 0}, {-1, 0}, {kNext, 0}}},
    {kStepJump, 0, {{kNext, 0}, {kCurrent, 0}, {-1, 0}, {kNext, 0}}},
    {kStepFatal, 0, {{kNext, 0}, {-8, 1}, {-6, 0}, {-8, 1}}},
    {kStepRetry, 0, {{kNext, 0}, {kCurrent, 0}, {-1, 0}, {kCurrent, 0}}},
    {kStepAborted, 0, {{kNext, 0}, {-8, 0}, {-1, 0}, {kNext, 0}}},
    {-2, 0, {{kNext, 0}, {-1, 1}, {-1, 0}, {kNext, 0}}},
    {-3, 0, {{kNext, 0}, {-1, 1}, {-1, 0}, {kNext, 0}}},
    {-5, 0, {{kNext, 0}, {-1, 1}, {-1, 0}, {kNext, 0}}},
    {-99, 0, {{kNext, 0}, {-1, 1}, {-1, 0}, {kNext, 0}}},
    // With the abort latched only a tolerant row changes: it ends with kStepAborted before anything else.
    {5, 1, {{kNext, 1}, {kNext, 1}, {-1, 1}, {-8, 1}}},
    {0, 1, {{kNext, 1}, {kNext, 1}, {-1, 1}, {-8, 1}}},
    {kStepCompleted, 1, {{kNext, 1}, {kNext, 1}, {-1, 1}, {-8, 1}}},
    {kStepJump, 1, {{kNext, 1}, {kCurrent, 1}, {-1, 1}, {-8, 1}}},
    {kStepFatal, 1, {{kNext, 1}, {-8, 1}, {-6, 1}, {-8, 1}}},
    {kStepRetry, 1, {{kNext, 1}, {kCurrent, 1}, {-1, 1}, {-8, 1}}},
    {kStepAborted, 1, {{kNext, 1}, {-8, 1}, {-1, 1}, {-8, 1}}},
    {-2, 1, {{kNext, 1}, {-1, 1}, {-1, 1}, {-8, 1}}},
    {-99, 1, {{kNext, 1}, {-1, 1}, {-1, 1}, {-8, 1}}},
};

TEST(AnalyzeTransition, EveryKindResultAndLatch) {
    auto session = std::make_unique<Session>();
    for (const Row& row : kTable) {
        for (int16_t kind = kTransitionUnconditional; kind <= kTransitionTolerant; ++kind) {
            SCOPED_TRACE("kind " + std::to_string(kind) + ", result " + std::to_string(row.result) + ", latch " +
                         std::to_string(row.latchBefore));
            // Each combination starts from zeroed memory, because the call before it may have set
            // the latch.
            std::memset(session.get(), 0, sizeof(Session));
            session->abortRequested = row.latchBefore;
            session->currentState = kCurrent;
            // These three start out nonzero so that the zeros expected below prove the call clears
            // them, whatever the kind and result.
            session->errorSeverity = -2;
            session->commStatus = -5;
            session->commResult = 21000;
            StateRow stateRow{50, kNext, kind, 40};
            // For example, kStepFatal with the latch clear gives -8 and sets the latch in a
            // checked row, but gives -6 and leaves it clear in a final one.
            EXPECT_EQ(AnalyzeTransition(session.get(), stateRow, row.result), row.byKind[kind].value);
            EXPECT_EQ(session->abortRequested, row.byKind[kind].latch);
            EXPECT_EQ(session->errorSeverity, 0);
            EXPECT_EQ(session->commStatus, 0);
            EXPECT_EQ(session->commResult, 0);
        }
    }
}

TEST(FindStateRow, FindsRowsByStateUpToTheTerminator) {
    // The all-zero row is the terminator. State 30 stands behind it and must not be found.
    const StateRow table[] = {{250, 10, 0, 0},      {10, 20, 1, 10}, {20, kEndState, 1, 10},
                              {kEndState, 0, 2, 0}, {0, 0, 0, 0},    {30, 0, 1, 0}};
    struct Case {
        // States 0 and -4 both give index 0, the first row, while an unlisted positive state such
        // as 11 gives -1.
        int16_t state, index;
    } cases[] = {{250, 0}, {10, 1}, {20, 2}, {kEndState, 3}, {0, 0}, {-4, 0}, {30, -1}, {11, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        EXPECT_EQ(FindStateRow(table, c.state), c.index);
    }
}

} // namespace

#include "platform/msgbox.h"
#include "platform/testing.h"

namespace {

TEST(AnalyzeTransition, AnUnknownKindIsReportedAndEndsTheRun) {
    auto session = ZeroedSession();
    session->commResult = 5;
    // 4 is one past the tolerant kind and -1 one before the unconditional one, so both edges of
    // the range are covered.
    for (int16_t kind : {int16_t(4), int16_t(-1), int16_t(99)}) {
        SCOPED_TRACE(kind);
        // The answer has to be arranged before the call, since the message box opens inside
        // AnalyzeTransition.
        plat::harness::answerNextMessageBox(plat::id::ok);
        StateRow row{50, kNext, kind, 0};
        EXPECT_EQ(AnalyzeTransition(session.get(), row, 0), kStepCompleted);
        EXPECT_STREQ(plat::harness::lastMessageBoxText(), "Unknown Condition");
        EXPECT_STREQ(plat::harness::lastMessageBoxCaption(), "State Analysis");
        EXPECT_EQ(session->commResult, 0);
    }
}

} // namespace
