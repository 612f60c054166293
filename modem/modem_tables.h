#pragma once
// The six conversations with the modem, as state tables run by RunStateTable with
// ModemStateHandler and AnalyzeTransition.

#include "comm/engine/engine.h"

extern const StateRow InitTable[]; // reset, mode, initialisation command
extern const StateRow DialTable[]; // dial the current entry
extern const StateRow AnswerTable[]; // wait for a caller
extern const StateRow AnswerOffTable[]; // switch auto answer off
extern const StateRow HangupTable[]; // escape to command mode and hang up
extern const StateRow CancelDialTable[]; // stop a dial that failed

// The handler of all six tables: performs the step of currentState.
int16_t ModemStateHandler(Session* s);

// Runs one of the six tables.
int16_t RunModemTable(Session* s, const StateRow* table);
