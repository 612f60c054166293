#pragma once
// Waiting for received characters: a count, a terminator and a time-out in ticks.

#include "common/session.h"

#include <cstdint>

// Time-outs besides a number of seconds.
constexpr int16_t kNoTimeLimit = 0;
constexpr int16_t kLookOnce = -1; // look once without pumping
constexpr int16_t kLookOnceAndPump = -2; // look once and pump one message

// Reads up to count characters into buffer (which holds count plus one per line-end
// insertion). terminator: a character (low 7 bits compared; 0x80 is NUL), 0 for none.
// Answers count, the length up to and including the terminator, -2 on a read failure, a
// truncation or a time-out (reason pending), the filter's result after a cancel, 0 after a
// carrier loss or a fatal port error, receivedCount for the look-once modes.
int16_t ReceiveWithTimeout(Session* s, uint8_t* buffer, int16_t count, int16_t terminator, int16_t timeout);

// Characters already waiting at the port, with its errors checked (and reported) first.
uint16_t WaitingToReceive(Session* s);
