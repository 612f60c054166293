#pragma once
// The XMODEM family on the state-machine engine: one handler for every state of the four
// tables, and the routines its steps share.

#include "comm/engine/engine.h"
#include "common/session.h"

#include <cstdint>

// The state handler of the XMODEM tables.
int16_t XmodemStep(Session* s);

// The table for the session's protocol and a direction (1546 send, 1547 receive). The
// YModem protocols use the batch tables, so a YModem file always carries its header.
const StateRow* XmodemTableFor(int16_t protocol, int16_t direction);

// The retry-or-fail step of every failure: reports the fault (errorClass 0: nothing to
// report), flushes, and resumes at the row's parameter, or goes to the failure end after
// the 16th failure or a cancel.
int16_t XmodemRetry(Session* s, int16_t errorClass, int16_t code);
// Block sizes for the protocol; answers the receiver's start state.
int16_t SetupBlockSizes(Session* s);
// The receiver's judgement of a block's first byte.
int16_t CheckFirstByte(Session* s, uint8_t byte);
// The sender's judgement of a start character: 0 accepted, 58 CAN, else 20084.
int16_t CheckStartChar(Session* s, uint8_t c);
// The sender's judgement of the answer to a data block.
int16_t CheckAck(Session* s, uint8_t c);

// Where a run that gives up goes: a YModem G receive first drains the sender's stream
// (the sender does not listen while it streams), every other run to the failure end.
int16_t FailureStateOf(const Session* s);
// Whether the step just run gave up (it went to the failure state or the failure end).
bool GaveUp(const Session* s);

// Goes to state: the Jump of a step.
inline int16_t GoTo(Session* s, int16_t state) {
    s->currentState = state;
    return kStepJump;
}
