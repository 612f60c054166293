#pragma once
// The lamps of the lights bar that the communications core switches.

#include "common/session.h"

enum class Lamp : int16_t {
    IM = 1,
    HS = 2,
    AA = 3,
    CD = 4,
    OH = 5,
    RD = 6,
    SD = 7,
    TR = 8,
    MR = 9,
    RI = 10,
    CS = 11,
    RS = 12
};

// Switches one lamp (nothing when the lights bar does not exist).
void SetLamp(Session* s, Lamp lamp, bool on);
