#pragma once
// The port speeds: rows by SpeedCode, each a speed in bits per second and the code by which
// the newer serial driver names it.

#include "common/session.h"

#include <cstdint>

struct SpeedRow {
    uint32_t bitsPerSecond;
    uint16_t driverCode;
};

constexpr int16_t kSpeedRows = 13;
extern const SpeedRow kSpeedTable[kSpeedRows];

// The speed value as the driver takes it for row code (-1: the record's SpeedCode).
uint16_t BaudValue(const Session* s, const PortSettings* settings, int16_t plain, int16_t code);

// Bits per second of a control block's speed field (plain or a driver code); 0 for none.
uint32_t SpeedOfBlockValue(uint16_t value);

// The Port dialog's speed list: positions to SpeedCode and back.
int16_t SpeedCodeOfListPosition(int16_t position);
int16_t ListPositionOfSpeedCode(int16_t code);
