/*
 * Lays out the send and the receive run as rows of state, next state, transition kind and retry
 * state. ZmodemStep carries out the states, and ZmodemRetry goes back to the state in the last
 * column. A state that no row gives as next, such as kZRxCheckData or the two failure states, has
 * to be entered by a jump.
 */
#include "transfer/zmodem/zmodem.h"
#include "transfer/zmodem/zmodem_states.h"

namespace {

constexpr int16_t U = kTransitionUnconditional;
constexpr int16_t C = kTransitionChecked;
// Marks the row of kEndState alone; the failure rows use U and the other states C.
constexpr int16_t F = kTransitionFinal;

// The parameter of a row is where a retry resumes: the step that sends again what the far
// side did not answer.
constexpr StateRow kZmodemSend[] = {
    {kZTxStart, kZTxSendRz, C, 0},
    {kZTxSendRz, kZTxSendRqinit, C, kZTxSendRz},
    {kZTxSendRqinit, kZTxWaitInit, C, kZTxSendRqinit},
    {kZTxWaitInit, kZTxSendFile, C, kZTxSendRqinit},
    {kZTxWaitEofAnswer, kZTxSendFile, C, kZTxSendEof},
    {kZTxSendFile, kZTxWaitPosition, C, kZTxSendFile},
    {kZTxWaitPosition, kZTxDataHeader, C, kZTxSendFile},
    {kZTxDataHeader, kZTxSubpacket, C, kZTxDataHeader},
    {kZTxSubpacket, kZTxLook, C, kZTxDataHeader},
    {kZTxLook, kZTxSubpacket, C, kZTxDataHeader},
    {kZTxLookThenData, kZTxDataHeader, C, kZTxDataHeader},
    {kZTxWaitAck, kZTxDataHeader, C, kZTxDataHeader},
    {kZTxSendEof, kZTxWaitEofAnswer, C, kZTxSendEof},
    {kZFinish, kZTxWaitFin, C, kZFinish},
    {kZTxWaitFin, kZTxSuccess, C, kZFinish},
    {kZTxSuccess, kEndState, C, 0},
    {kZTxFailure, kEndState, U, 0},
    {kEndState, 0, F, 0},
    {0, 0, 0, 0},
};

// Data alternates between kZRxWaitData and kZRxData, and a fault there goes back to
// kZRxSendPosition, which tells the sender where to resume. After the end of a file the run
// returns to kZRxSendInit, ready for another.
constexpr StateRow kZmodemReceive[] = {
    {kZRxStart, kZRxSendInit, C, 0},
    {kZRxSendInit, kZRxWaitHeader, C, kZRxSendInit},
    {kZRxWaitHeader, kZRxSendPosition, C, kZRxSendInit},
    {kZRxSendPosition, kZRxWaitData, C, kZRxSendPosition},
    {kZRxWaitData, kZRxData, C, kZRxSendPosition},
    {kZRxCheckData, kZRxData, C, kZRxSendPosition},
    {kZRxData, kZRxWaitData, C, kZRxSendPosition},
    {kZRxAfterRequest, kZRxAfterRequest, C, kZRxSendPosition},
    {kZRxWaitEof, kZRxSendInit, C, kZRxSendPosition},
    {kZFinish, kZRxSuccess, C, kZFinish},
    {kZRxSuccess, kEndState, C, 0},
    {kZRxSendSkip, kZRxWaitHeader, C, kZRxSendSkip},
    {kZRxFailure, kEndState, U, 0},
    {kEndState, 0, F, 0},
    {0, 0, 0, 0},
};

} // namespace

// Any direction but 1546 gets the receive table, matching the test in ZmodemStep.
const StateRow* ZmodemTableFor(int16_t direction) { return direction == 1546 ? kZmodemSend : kZmodemReceive; }
