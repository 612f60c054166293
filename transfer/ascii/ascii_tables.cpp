/*
 * Holds the normal course of each direction as rows that lead from one state to the next. No row
 * leads to a failure end, the sender's end of file or the receiver's success end: the steps go
 * there themselves with GoTo.
 */
#include "transfer/ascii/ascii.h"
#include "transfer/ascii/ascii_states.h"

namespace {

constexpr int16_t U = kTransitionUnconditional;
constexpr int16_t C = kTransitionChecked;
constexpr int16_t F = kTransitionFinal;

constexpr StateRow kAsciiSend[] = {
    {kAsciiTxStart, kAsciiTxRead, C, 0},
    {kAsciiTxRead, kAsciiTxSend, C, 0},
    {kAsciiTxSend, kAsciiTxWaitForRoom, C, 0},
    {kAsciiTxWaitForRoom, kAsciiTxRead, C, 0},
    {kAsciiTxEndOfFile, kEndState, U, 0},
    {kAsciiTxFailureEnd, kEndState, U, 0},
    {kEndState, 0, F, 0},
    {0, 0, 0, 0},
};

constexpr StateRow kAsciiReceive[] = {
    {kAsciiRxStart, kAsciiRxRead, C, 0},
    {kAsciiRxRead, kAsciiRxWrite, C, 0},
    {kAsciiRxWrite, kAsciiRxRead, C, 0},
    {kAsciiRxSuccessEnd, kEndState, U, 0},
    {kAsciiRxFailureEnd, kEndState, U, 0},
    {kEndState, 0, F, 0},
    {0, 0, 0, 0},
};

} // namespace

// Any direction other than 1546 gets the receive table.
const StateRow* AsciiTableFor(int16_t direction) { return direction == 1546 ? kAsciiSend : kAsciiReceive; }
