#pragma once
// "Send Files...": the files of a batch send, chosen from the directories and collected in
// a sorted list.

#include "common/session.h"

#include <cstdint>

constexpr unsigned kBatchFileDialog = 2260;

// Runs the dialog in the current directory; OK leaves the chosen files in batchList (the
// last of the list first) and answers 1, Cancel answers 0.
int16_t RunBatchFileDialog(Session* s);
