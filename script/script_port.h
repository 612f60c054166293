#pragma once
// What scripts do to the port and the terminal: send as if typed, show text, and change the
// port settings.

#include "common/session.h"
#include "script/script_errors.h"

#include <string>

// The text as typing it sends it: CR followed by LF when the terminal sends CR LF.
std::string TypedForm(const Session* s, const std::string& text);
// Sends what the port takes of text from sent on, advancing sent; locally echoed text is
// shown as it goes. kNeedsConnection when the port is closed or the write fails.
ScriptError SendSome(Session* s, const std::string& text, size_t& sent);
// Shows text in the terminal as received text is shown.
void DisplayText(Session* s, const std::string& text);
// "COM2:9600,N,8,1" (port, speed, parity N/O/E/M/S, data bits 6-8, stop bits 1-2) becomes
// the session's port settings, applied at once when a port is open.
ScriptError SetPortFromText(Session* s, const std::string& text);
