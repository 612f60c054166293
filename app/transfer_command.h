#pragma once
// Send File and Receive File: the protocol, the files, then the transfer dialog.

#include "common/session.h"

#include <cstdint>

// The send (1546) and receive (1547) commands, run by the online loop once the main window
// has left the command in pendingTransfer. Answers 0 when the user cancelled a dialog
// before the transfer, else 1 (also for any other command, which does nothing).
int16_t RunTransferCommand(Session* s, int16_t command);
// A receive of the session's protocol with no dialog but the transfer dialog, in the
// receive path (a ZMODEM sender's request seen in the terminal data).
void StartAutoReceive(Session* s);
