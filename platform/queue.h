#pragma once
// The message queue: one queue for the whole program, on the one thread. Input, timers,
// paints and posted messages all pass through it, so a peek without removal lets a caller
// look at (filter) every message, the quit message too, before it is taken out.

#include "platform/types.h"

namespace plat {

enum class PeekMode { NoRemove, Remove };

// Queues a message for hwnd (Hwnd::None: a message for no window). False when hwnd is
// not a window.
bool postMessage(Hwnd hwnd, uint16_t message, WParam wParam, LParam lParam);
// Calls hwnd's window procedure at once and returns its result; 0 when hwnd is not a window.
LResult sendMessage(Hwnd hwnd, uint16_t message, WParam wParam, LParam lParam);
// Queues wm::quit with the exit code; it comes after everything already posted.
void postQuitMessage(int exitCode);

// Looks at the next message. Posted and input messages come first in order, then the
// quit message, then timer messages, then a paint message for a window that needs painting.
// With nothing to give, waits a few milliseconds at most for input, a timer or a watched
// descriptor, then answers false.
bool peekMessage(Message& msg, PeekMode mode);
// Takes the next message, waiting as long as it takes. False when it is wm::quit.
bool getMessage(Message& msg);
// For a key-down with a character, puts the wm::character (wm::sysChar) message at the front
// of the queue. True when it did.
bool translateMessage(const Message& msg);
// Calls the window procedure of msg.hwnd and returns its result. A timer message with a
// callback calls the callback instead.
LResult dispatchMessage(const Message& msg);

// The time (tickCount) and cursor position of the message last taken out of the queue.
uint32_t getMessageTime();
Point getMessagePos();

} // namespace plat
