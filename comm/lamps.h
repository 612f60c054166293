#pragma once
// The lamps of the lights bar that the communications core switches.

#include "common/session.h"

enum Lamp : int16_t {
    LampIM = 1,
    LampHS = 2,
    LampAA = 3,
    LampCD = 4,
    LampOH = 5,
    LampRD = 6,
    LampSD = 7,
    LampTR = 8,
    LampMR = 9
};

// Switches one lamp (nothing when the lights bar does not exist).
void SetLamp(Session* s, Lamp lamp, bool on);
