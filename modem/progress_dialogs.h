#pragma once
// The dialogs that show a modem conversation while it runs: Dial... (the current entry,
// with its redials and pauses) and Autoanswer... (waiting for a caller).

#include "common/session.h"

#include <cstdint>

constexpr unsigned kDialDialog = 2170;
constexpr unsigned kAutoAnswerDialog = 2150;

// Dials the current entry, redialling after failures: 0 when the call connected, else the
// last run result of the dial (-6, or -8 after a failed dial command).
int16_t RunDialDialog(Session* s);
// Waits for a caller: 0; abortRequested tells a cancelled or failed wait from a caller.
int16_t RunAutoAnswerDialog(Session* s);
