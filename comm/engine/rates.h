#pragma once
// The rate calculations of the transfers: block time-out, time left, characters per second.
// A line speed below 10 bits per second (speed row 12 is 0) is taken as the slowest speed
// of the table, so none of them divides by zero.

#include <cstdint>

struct Session;

int16_t BlockTimeoutSeconds(Session* session);
int32_t EstimateSecondsRemaining(Session* session, int32_t bytesDone);
// Shows the throughput in the progress dialog's "CPS:" field. Answers 0.
int16_t ShowCharsPerSecond(Session* session, int32_t bytesDone);

// Bytes per second so far: 0 until a second has passed.
int32_t ThroughputOf(const Session* session, int32_t bytesDone);
