/*
 * Lays out the normal path and the retry path of both directions as rows of state, next state,
 * transition kind and the state where KermitRetry resumes. Steps leave this path through
 * KermitJump, for example to a failure end, which no row names as its successor. Both tables close
 * with kEndState and a row of zeros.
 */
#include "transfer/kermit/kermit.h"
#include "transfer/kermit/kermit_states.h"

namespace {

constexpr int16_t U = kTransitionUnconditional;
constexpr int16_t C = kTransitionChecked;
constexpr int16_t F = kTransitionFinal;

// A failed wait resumes at its NAK state, which asks for the packet again and returns to the same
// wait: kRxWaitData, kRxNakData, kRxWaitData. kRxAckEof and kRxAckBreak are entered by a jump from
// the waits.
constexpr StateRow kKermitReceive[] = {
    {kRxStart, kRxWaitSendInit, C, 0},
    {kRxWaitSendInit, kRxAckSendInit, C, kRxNakSendInit},
    {kRxAckSendInit, kRxWaitFile, C, kRxAckSendInit},
    {kRxNakSendInit, kRxWaitSendInit, C, kRxNakSendInit},
    {kRxWaitFile, kRxAckFile, C, kRxNakFile},
    {kRxAckFile, kRxWaitData, C, kRxAckFile},
    {kRxNakFile, kRxWaitFile, C, kRxNakFile},
    {kRxWaitData, kRxAckData, C, kRxNakData},
    {kRxAckData, kRxWaitData, C, kRxAckData},
    {kRxNakData, kRxWaitData, C, kRxNakData},
    {kRxAckEof, kRxWaitFile, C, kRxAckEof},
    {kRxAckBreak, kRxDone, C, kRxAckBreak},
    {kRxDone, kEndState, C, 0},
    {kRxFailureEnd, kEndState, U, 0},
    {kEndState, 0, F, 0},
    {0, 0, 0, 0},
};

// A failed wait resumes at the step that sends the awaited packet's predecessor again.
constexpr StateRow kKermitSend[] = {
    {kTxStart, kTxSendInit, C, 0},
    {kTxSendInit, kTxWaitSendInit, C, kTxSendInit},
    {kTxWaitSendInit, kTxNextFile, C, kTxSendInit},
    {kTxNextFile, kTxWaitFile, C, kTxNextFile},
    {kTxWaitFile, kTxSendData, C, kTxResendFile},
    {kTxResendFile, kTxWaitFile, C, kTxResendFile},
    {kTxSendData, kTxWaitData, C, kTxSendData},
    {kTxWaitData, kTxSendData, C, kTxResendData},
    {kTxResendData, kTxWaitData, C, kTxResendData},
    {kTxResendEof, kTxWaitEof, C, kTxResendEof},
    {kTxWaitEof, kTxNextFile, C, kTxResendEof},
    {kTxSendBreak, kTxWaitBreak, C, kTxSendBreak},
    {kTxWaitBreak, kTxDone, C, kTxSendBreak},
    {kTxDone, kEndState, C, 0},
    {kTxFailureEnd, kEndState, U, 0},
    {kEndState, 0, F, 0},
    {0, 0, 0, 0},
};

} // namespace

// Any direction other than 1546 gets the receive table.
const StateRow* KermitTableFor(int16_t direction) { return direction == 1546 ? kKermitSend : kKermitReceive; }
