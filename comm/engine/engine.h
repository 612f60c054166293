#pragma once
// The state-machine engine every conversation on the line runs on: a table of states, a
// handler performing one step per call, and the analyser judging each step's result.

#include <cstdint>

struct Session;

// What a handler returns: 0 or more is success; other negatives are plain failures.
enum StepResult : int16_t { kStepCompleted = -1, kStepJump = -4, kStepFatal = -6, kStepRetry = -7, kStepAborted = -8 };

enum TransitionKind : int16_t {
    kTransitionUnconditional = 0,
    kTransitionChecked = 1,
    kTransitionFinal = 2,
    kTransitionTolerant = 3
};

struct StateRow {
    int16_t state; // positive, unique in the table; 0 ends the table
    int16_t next; // state after a success; 0 = the table's first row
    int16_t kind; // TransitionKind
    int16_t parameter; // state the handler may resume at after a failure; 0 = none
};
static_assert(sizeof(StateRow) == 8);

inline constexpr int16_t kEndState = 9999;
inline constexpr int16_t kFailState = 9998;

using StateHandler = int16_t (*)(Session*);
using TransitionAnalyser = int16_t (*)(Session*, const StateRow& row, int16_t result);

// Runs table from its first row until the analyser gives a negative value, and answers it:
// kStepCompleted, kStepFatal or kStepAborted.
int16_t RunStateTable(Session* session, const StateRow* table, StateHandler handler, TransitionAnalyser analyser);

// The next state id (0 or more) for the row just run and its handler's result, or a
// negative run result.
int16_t AnalyzeTransition(Session* session, const StateRow& row, int16_t result);

// Index of the row of state; 0 for a state of 0 or less; -1 when no row before the
// terminator has it.
int16_t FindStateRow(const StateRow* table, int16_t state);
