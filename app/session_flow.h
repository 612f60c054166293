#pragma once
// Which conversation owns the port: local mode (Connect Local) runs the online loop on the
// open port; every other session command queues itself, ends local mode and runs; when a
// session ends, local mode is started again unless the port is to close or the program to
// exit.

#include "common/session.h"
#include "platform/types.h"

#include <cstdint>

// Connect Local, and the command-line script followed by Connect Local.
void RunSessionCommand(plat::Hwnd window, uint16_t command);
// Initialize Modem: the modem initialised on its own, then local mode again.
void InitializeModemCommand(plat::Hwnd window);
// Hang Up: the running session ends with the line dropped.
void HangUpCommand(Session* s);
// A script button's script, or the host script.
void RunScriptCommand(plat::Hwnd window, uint16_t command);

// Local mode runs: it is ended, and its end posts command (true). False when it does not
// run, so the command runs at once.
bool QueueBehindLocalMode(Session* s, uint16_t command);
// The session handler's last steps: close the port (on exit, Disconnect Port, or a port
// that did not open), or post the queued command, or Connect Local.
void FinishSession(Session* s, bool portWasOpen);

// Opens the port and goes online: 0 online, else the failure (the session stays marked
// started and busy; the caller ends it). -99 when already online.
int16_t StartSession(Session* s, bool skipInitialisation, bool noConnectDialog);
// 0, -3 when the user keeps another open port, or the error report's result.
int16_t OpenPortForSession(Session* s);
// Ends a started session. local: without touching the line (Connect Local); otherwise as
// after a failed dial.
int16_t EndSessionQuick(Session* s, bool local);
// Ends a started session with the line dropped.
int16_t EndSession(Session* s);
// Drops DTR for seconds.
int16_t DropDTR(Session* s, int16_t seconds);
