#pragma once
// Batch Dial: the entries the user picks are dialled in turn, pass after pass, until one
// answers; each connection runs its online session and is hung up, and the batch goes on
// unless it is to stop at the first connection.

#include "common/session.h"
#include "modem/batch_dial_state.h"
#include "platform/types.h"

#include <cstdint>

// The Batch Dial command: queued behind local mode, else the batch chosen and dialled, then
// the port closed or local mode (or the queued command) started again.
void RunBatchDialCommand(plat::Hwnd window);
// Dials the batch until it is over, cancelled, or stopped by a connection.
void RunBatch(Session* s, BatchDialState& state);
