#pragma once
// CommOp: the program's only access to the serial port.

#include "common/session.h"

#include <cstdint>

enum CommOperation : int16_t {
    OpOpen = 1,
    OpBuild = 2,
    OpApply = 3,
    OpClose = 4,
    OpWriteOne = 5,
    OpWrite = 6,
    OpRead = 7,
    OpArmEvents = 8,
    OpReadEvents = 9,
    OpErrors = 10,
    OpEscape = 11,
    OpSendChar = 12,
    OpFlush = 13,
    OpBreakOn = 14,
    OpBreakOff = 15
};

// Status values CommOp leaves in commStatus.
constexpr int16_t kCommFailed = -1; // read, write or error query: the error word in commResult
constexpr int16_t kOpenFailed = -2; // the driver's open error in commResult
constexpr int16_t kBuildFailed = -4;
constexpr int16_t kImpossibleOp = -99;

constexpr uint16_t kCarrierChange = 0x20; // the event bit of a carrier-detect change

int16_t CommOp(int16_t operation, Session* s, uint8_t* buffer, int16_t count);
