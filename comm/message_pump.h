#pragma once
// Pumping one window message at a time while a long operation runs, with the filters that
// see every message first and may end the wait.

#include "common/session.h"
#include "platform/types.h"

#include <cstdint>

// A filter sees each message before it is dispatched; a non-zero result ends the wait.
using MessageFilter = int16_t (*)(Session* s, const plat::Message& msg, int16_t argument);

// Handles at most one message: 0 when none was waiting, else the filter's result. A quit
// message is left queued for the message loop (quitReceived and exitRequested are set).
int16_t PumpMessage(Session* s, MessageFilter filter, int16_t argument);

// The filter of every wait: the quit message and a set abortRequested end it with -6.
int16_t StandardWaitFilter(Session* s, const plat::Message& msg, int16_t argument);
// The filter of the online loop's keyboard reader: a typed character ends the wait with its code.
int16_t OnlineFilter(Session* s, const plat::Message& msg, int16_t argument);
// The filter of the pacing calibration: -1 for a timer or quit message.
int16_t CalibrationFilter(Session* s, const plat::Message& msg, int16_t argument);

// The online loop's translation of a key (function and cursor keys), 0 for keys without
// one. Provided by the online loop.
int16_t OnlineKeyTranslation(Session* s, uint16_t virtualKey);

// Reports "Sequence Cancelled" as the end of a wait and answers -6.
int16_t CancelWait(Session* s);
// The quit message seen by a filter: cancels the wait and asks the program to exit.
int16_t QuitWait(Session* s);
