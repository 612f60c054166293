#pragma once
// Waits counted in ticks of the one-second timer, and the pacing delay counted in pump passes.

#include "common/session.h"
#include "platform/types.h"

#include <cstdint>

// Waits seconds ticks while pumping: 0 when the time passed, else the filter's result.
int16_t WaitTicks(Session* s, int16_t seconds);
// Measures pacingLoopsPerUnit: the pump passes of about 200 ms.
int16_t CalibratePacing(Session* s, plat::Hwnd mainWindow);
// Pumps up to units x loopsPerUnit times: 0 when it ran out, else the filter's result.
int16_t PacingDelay(Session* s, int32_t units, int32_t loopsPerUnit);
