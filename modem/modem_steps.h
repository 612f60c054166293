#pragma once
// The small steps the modem conversation is made of: sending a command, discarding what
// arrives, flashing a lamp, retrying a failed step, adopting a connection's speed.

#include "common/session.h"

#include <cstdint>

// Sends text (paced by transmitDelay); answers the write's result (negative on failure,
// with the port's error pending).
int16_t SendModemText(Session* s, const char* text);
// Reads and throws away what arrives for seconds (at most 128 characters).
void DiscardReplies(Session* s, int16_t seconds);
// The receive lamp on and off again: a reply came.
void FlashReceiveLamp(Session* s);

// The retry-or-give-up step: reports the error (class 0 = none), flushes, counts the
// failure. Answers Retry with currentState set to the row's parameter, or 9998 (go on)
// once the run has failed more than three times or the row has no parameter.
int16_t ModemRetry(Session* s, int16_t errorClass, int16_t code, plat::Hwnd dialog, unsigned control);
// ModemRetry with the pending error a failed write left.
int16_t RetryAfterWrite(Session* s, plat::Hwnd dialog = plat::Hwnd::None, unsigned control = 0);

// A connection at speedCode: the carrier is up; the port follows the modem's speed unless
// it is locked, already there, or not one the port can be set to. Answers 9999.
int16_t AdoptConnectSpeed(Session* s, int16_t speedCode);
// Sets the port's current speed (a value as the driver takes it) and applies it.
int16_t SetLineSpeed(Session* s, uint16_t speedValue);
