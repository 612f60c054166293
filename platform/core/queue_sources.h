#pragma once
// The sources the queue draws on besides posted messages. Private to platform/.

#include "platform/types.h"

namespace plat {

// Appends a message made from a desktop event (key, mouse, close ...), stamped now.
void queueInputMessage(Hwnd hwnd, uint16_t message, WParam wParam, LParam lParam);
// The same for a mouse move; it replaces a move to the same window still last in the queue,
// so a moving mouse leaves one message, not hundreds.
void queueMouseMove(Hwnd hwnd, WParam wParam, LParam lParam);

// Timers: the first due timer as a wm::timer message; remove restarts its period.
bool nextTimerMessage(Message& msg, bool remove);
// Takes the message of timer id of hwnd shown earlier by a peek without removal (restarts
// its period); false when the timer is gone.
bool takeTimerMessage(Hwnd hwnd, unsigned id);
bool timerRunning(Hwnd hwnd, unsigned id);
// Milliseconds until the next timer is due (0: one is due; -1: no timer runs).
int msUntilNextTimer();

// A wm::paint for the first visible window with an invalid area.
bool nextPaintMessage(Message& msg);
// Whether hwnd still needs painting.
bool needsPaint(Hwnd hwnd);

// Key state: follows the key messages as they leave the queue.
void noteKeyMessageTaken(const Message& msg);

} // namespace plat
