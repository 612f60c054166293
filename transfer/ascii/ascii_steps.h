#pragma once
// The two halves of the ASCII handler, and what they share.

#include "comm/lamps.h"
#include "common/session.h"

#include <cstdint>

int16_t AsciiSendStep(Session* s);
int16_t AsciiReceiveStep(Session* s);

// The failure end of either direction: the lamp off, input discarded, the file closed
// and the script told.
int16_t AsciiFailureEnd(Session* s, Lamp lamp);

// Whether a wait's failure result only says that its time ran out (or that more was
// waiting than it took): the line itself is sound.
bool EndedInTime(const Session* s, int16_t result);
