#pragma once
// The session commands a script gives. DIAL and ANSWER hand the port from local mode to the
// main window's Dial or Auto Answer command, HANGUP ends the call as Hang Up does; the
// script then waits, set aside, until the next online loop takes it up again: the call's
// when it connected, local mode's otherwise.

#include "common/session.h"
#include "script/script_errors.h"

#include <cstdint>
#include <string>

// Dials the entry of the directory file with that title, or the current entry for "".
ScriptError RequestDial(Session* s, const std::string& title);
// Waits for a caller; seconds > 0 cancels the wait after that long.
ScriptError RequestAnswer(Session* s, int32_t seconds);
// True when a call (or local mode) was ended and the script must wait for local mode.
bool RequestHangUp(Session* s);
// After the wait: whether a session command's call is online.
bool SessionConnected(const Session* s);
