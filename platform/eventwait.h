#pragma once
// The toolkit side of the message queue: starting the toolkit, and running its event
// processing once with a bounded wait, so that an empty peek sleeps instead of spinning.

namespace plat {

// Starts the toolkit once (later calls do nothing). Tests and tools call it with no
// arguments; the program passes its command line, and the options the toolkit takes
// (-style, -reverse, -session ...) are taken out of argc and argv, which keep the rest.
// When the desktop gave no runtime directory (XDG_RUNTIME_DIR), the program's own under
// /tmp is used, so the toolkit's note about it stays off standard error.
void initToolkit();
void initToolkit(int& argc, char** argv);
bool toolkitStarted();
// Starts the toolkit for a command-line tool: no display is needed and nothing reaches the
// screen; the toolkit's own start-up notes stay off standard error, which tools use.
void initHeadlessToolkit();

// Processes pending toolkit events, descriptor callbacks and toolkit timers. When nothing
// was pending, waits at most maxWaitMs for the next event before returning.
void processToolkitEvents(int maxWaitMs);

// Waits at most maxWaitMs for the next toolkit event, descriptor or timer and handles
// what arrived (for a caller that has just found nothing pending).
void waitForToolkitEvents(int maxWaitMs);

// A port moved data outside the toolkit's processing: bytes came in through a driver call
// (the descriptor will not wake the next wait for them), or the caller took bytes from a
// receive queue (and will be back for more). The next wait returns at once, as it would
// have for the descriptor; only a pass that moved nothing sleeps.
void noteDataMoved();

// Ends the wait of processToolkitEvents early (a message was posted, a timer is due).
void wakeToolkitWait();

} // namespace plat
