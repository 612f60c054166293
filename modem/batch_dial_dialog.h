#pragma once
// Batch Dial...: the user picks the directory entries to dial in turn (the current entry,
// when the directory does not hold it unchanged, is listed with a "*") and the options.

#include "common/session.h"
#include "modem/batch_dial_state.h"

#include <cstdint>

constexpr unsigned kBatchDialDialog = 2270;

// Fills state's choices from the dialog (savedEntry and directoryPath are the caller's);
// answers the number of entries picked, 0 when cancelled.
int16_t RunBatchSelectDialog(Session* s, BatchDialState& state);
