#pragma once
// The states of the modem conversation: the ids the six tables name and the handler runs.

#include "comm/engine/engine.h"

#include <cstdint>

enum ModemState : int16_t {
    kResetSent = 2, // the reset command
    kResetReply = 1, // its OK, whatever arrives
    kModeSent = 4, // "ATQ0E1V1"
    kModeReply = 3,
    kInitSent = 8, // the initialisation command
    kInitReply = 7,
    kDialSent = 15, // the dial command
    kDialReply = 16, // waiting for the connection
    kEscapeSent = 22, // "+++" between guard times
    kEscapeReply = 23,
    kHangupSent = 21, // "ATH"
    kHangupReply = 20,
    kAnswerSent = 30, // "ATS0=n"
    kAnswerEcho = 31,
    kAnswerWait = 32, // waiting for a caller
    kAnswerOff = 33, // "ATS0=0"
    kStopDialSent = 99, // a carriage return stops a dial
    kStopDialReply = 98,
    kStartState = 250,
};
