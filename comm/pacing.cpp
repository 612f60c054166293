/*
 * Measures waits by pumping messages, so windows stay responsive meanwhile. WaitTicks runs until
 * timeoutCountdown reaches zero, while PacingDelay counts passes, using a rate that
 * CalibratePacing can supply. A non-zero filter result ends either wait early and is handed to the
 * caller.
 */
#include "comm/pacing.h"

#include "comm/message_pump.h"
#include "platform/timer.h"

namespace {

constexpr unsigned kCalibrationTimer = 1;
constexpr unsigned kCalibrationPeriodMs = 2000;
constexpr int32_t kLeastLoopsPerUnit = 25;

} // namespace

int16_t WaitTicks(Session* s, int16_t seconds) {
    if (seconds <= 0) return 0;
    s->timeoutCountdown = seconds;
    int16_t result = 0;
    while (s->timeoutCountdown > 0 && result == 0) result = PumpMessage(s, StandardWaitFilter, seconds);
    // Also resets the countdown when a cancelled wait leaves ticks over.
    s->timeoutCountdown = 0;
    return result;
}

// Passes that find no message count too. A tenth of the two-second count is kept: 40000 passes
// give 4000, and 250 or fewer give 25.
int16_t CalibratePacing(Session* s, plat::Hwnd mainWindow) {
    int32_t count = 0;
    if (plat::setTimer(mainWindow, kCalibrationTimer, kCalibrationPeriodMs) != 0) {
        while (PumpMessage(s, CalibrationFilter, 0) == 0) ++count;
        plat::killTimer(mainWindow, kCalibrationTimer);
    }
    // Without a timer there is nothing to measure: the least value holds.
    s->pacingLoopsPerUnit = count / 10 <= kLeastLoopsPerUnit ? kLeastLoopsPerUnit : count / 10;
    return 0;
}

int16_t PacingDelay(Session* s, int32_t units, int32_t loopsPerUnit) {
    // At 4000 loops per unit, 5 units make 20000 passes; a product of zero or less returns 0
    // without pumping.
    int32_t n = units * loopsPerUnit;
    int16_t result = 0;
    while (result == 0 && n > 0) {
        --n;
        result = PumpMessage(s, StandardWaitFilter, 0);
    }
    return result;
}
