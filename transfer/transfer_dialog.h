#pragma once
// The transfer dialog: "Sending File" or "Receiving File", with the file, the bytes moved,
// the time, the protocol, the last error and the progress bar, Background and Cancel.

#include "common/session.h"

#include <cstdint>

constexpr unsigned kTransferDialog = 2180;

// Shows the dialog and runs the transfer in it once it is on the screen; the dialog closes
// when the run ends. With nobody to watch (an unattended run) the transfer runs without it.
// Answers whether the transfer succeeded.
bool RunTransferDialog(Session* s, int16_t direction);
