#pragma once
// The two command strings the modem conversation sends from the modem settings: the
// reset command and the initialisation command.

#include "common/session.h"

#include <cstddef>

// Room for the longest initialisation command and its carriage return.
inline constexpr size_t kModemCommandSize = 128;

// resetCommand followed by a carriage return.
void BuildResetCommand(Session* s, char* out);
// The user's init string (when preferUser is set and it is not empty) or the modem's
// default, then the speaker, "S0=0", "S7=" the dial time-out, and a carriage return.
// Answers its length.
int BuildInitCommand(Session* s, char* out, const ModemSettings* settings, bool preferUser);
