#pragma once
// What the modem's replies mean for a dial or an answer: a connection and its speed, or
// the state to go on with.

#include "common/session.h"

#include <cstdint>

// Waits for a reply that is not the echo of a command. A CONNECT (or CARRIER) line answers
// its speed code (kSpeedUnknown when it names none the table knows); any other reply
// answers 0 with its text in buffer; a failed wait its result.
int16_t WaitForConnect(Session* s, uint8_t* buffer, int16_t maximum, int16_t timeoutSeconds);

// Shows a reply in "Last Error:" of the open progress dialog, or in the status bar.
int16_t ShowResponse(Session* s, const char* text, int16_t state);

// Chooses where a dial (state 16) or answer wait (state 32) goes on after a reply that is
// not a connection; stores it in currentState and answers Jump.
int16_t ClassifyResponse(Session* s, const char* reply, int16_t state);
