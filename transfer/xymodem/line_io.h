#pragma once
// The line as the XMODEM family uses it: waits into the work buffer, one character, whole
// blocks, and the transmit queue.

#include "common/session.h"

#include <cstdint>

// Waits for count characters into the work buffer at offset. True when they came (or more
// were waiting than asked for: the first ones are in the buffer).
bool WaitForChars(Session* s, int16_t count, int offset, int16_t timeout);
// Writes one character; its result (negative on failure).
int16_t SendChar(Session* s, uint8_t c);
// Writes count bytes of the work buffer. A write the queue cannot take at once is finished
// as the queue drains, so no part of a block is ever dropped; negative on failure.
int16_t SendBlock(Session* s, int16_t count);
// Characters waiting in the transmit queue, and in the receive queue, as the driver said last.
int32_t TransmitQueued(Session* s);
int32_t ReceiveQueued(Session* s);
// Lets one window message be handled; non-zero when the wait filter ended the wait.
int16_t HandleOneMessage(Session* s);
// Waits, handling messages, until the transmit queue is empty or seconds have passed.
void DrainTransmitQueue(Session* s, int seconds);
