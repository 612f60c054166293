#pragma once
// One transfer run, whatever shows it: the port and the data stream set up for the
// protocol, the protocol's table, and everything put back afterwards.

#include "common/session.h"

#include <cstdint>

// The directions: the numbers of the Send File and Receive File commands.
constexpr int16_t kTransferSend = 1546;
constexpr int16_t kTransferReceive = 1547;

// Runs the session's protocol in direction (1546 send, 1547 receive) with the files the
// front end prepared: for a single-file protocol transferFile open on the file named in
// transferFileName, for a batch send batchList. Answers whether the transfer succeeded.
bool RunTransfer(Session* s, int16_t direction);
// For a file about to be sent: its size and bare name in the dialog, the bar at zero.
void ShowSendFile(Session* s);
// Whether the protocol sends and receives with the batch list and the names the far side
// gives (a YModem file carries its header, so it is one of them).
bool TakesBatchList(int16_t protocol);
