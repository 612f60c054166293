/*
 * Describes the modem conversations as data. A row names a state, the state that follows it, how
 * its result is judged and a parameter, which for ModemRetry is the state to go back to. Each
 * table starts at kStartState and closes with a row of zeros.
 */
#include "modem/modem_tables.h"

#include "modem/modem_states.h"

namespace {
constexpr int16_t U = kTransitionUnconditional, C = kTransitionChecked, F = kTransitionFinal, T = kTransitionTolerant;
} // namespace

const StateRow InitTable[] = {
    {kStartState, kResetSent, C, kResetSent},
    {kResetSent, kResetReply, T, kResetSent},
    {kResetReply, kModeSent, C, kModeSent},
    {kModeSent, kModeReply, T, kModeSent},
    {kModeReply, kInitSent, C, kModeSent},
    {kInitSent, kInitReply, T, kInitSent},
    {kInitReply, kEndState, C, kInitSent},
    {kEndState, 0, F, 5},
    {0, 0, 0, 0},
};

// The reply row has parameter 0, so ModemRetry cannot repeat a failed wait and answers kFailState,
// which has its own final row here.
const StateRow DialTable[] = {
    {kStartState, kDialSent, U, 0}, {kDialSent, kDialReply, C, kDialSent},
    {kDialReply, kEndState, C, 0},  {kEndState, 0, F, 0},
    {kFailState, 0, F, 0},          {0, 0, 0, 0},
};

// A failure during the wait (a failure word, a dead port) goes through kAnswerOff with the
// abort latched, so nobody takes it for an answered call.
const StateRow AnswerTable[] = {
    {kStartState, kAnswerSent, U, 0},
    {kAnswerSent, kAnswerEcho, C, kAnswerSent},
    {kAnswerEcho, kAnswerWait, U, 0},
    {kAnswerWait, kAnswerOff, C, 0},
    {kAnswerOff, kEndState, U, kAnswerOff},
    {kEndState, 0, F, 5},
    {0, 0, 0, 0},
};

const StateRow AnswerOffTable[] = {
    {kStartState, kAnswerOff, U, 0},
    {kAnswerOff, kEndState, T, kAnswerOff},
    {kEndState, 0, F, 5},
    {0, 0, 0, 0},
};

// A failed reply to the hang-up goes back to the escape, not to "ATH": a modem still in data mode
// would send the command to the far side as data.
const StateRow HangupTable[] = {
    {kStartState, kEscapeSent, U, 0},
    {kEscapeSent, kEscapeReply, T, kEscapeSent},
    {kEscapeReply, kHangupSent, U, 0},
    {kHangupSent, kHangupReply, C, kHangupSent},
    {kHangupReply, kEndState, T, kEscapeSent},
    {kEndState, 0, F, 5},
    {0, 0, 0, 0},
};

const StateRow CancelDialTable[] = {
    {kStartState, kStopDialSent, U, 0},
    {kStopDialSent, kStopDialReply, C, 0},
    {kStopDialReply, kEndState, C, 0},
    {kEndState, 0, F, 0},
    {0, 0, 0, 0},
};

int16_t RunModemTable(Session* s, const StateRow* table) {
    return RunStateTable(s, table, ModemStateHandler, AnalyzeTransition);
}
