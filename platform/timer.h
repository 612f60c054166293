#pragma once
// Timers deliver wm::timer (wParam = id) through the queue: coalesced (at most one pending
// per timer) and only when nothing else is queued.

#include "platform/types.h"

namespace plat {

using TimerProc = void (*)(Hwnd, uint16_t message, unsigned id, uint32_t time);

// Starts (or restarts) timer id of hwnd with the given period. Returns id, or 0 on failure.
unsigned setTimer(Hwnd hwnd, unsigned id, unsigned periodMs, TimerProc callback = nullptr);
// Stops the timer and drops its pending message. False when there was no such timer.
bool killTimer(Hwnd hwnd, unsigned id);

} // namespace plat
