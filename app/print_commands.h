#pragma once
// The Print command: the Print dialog, then the printing, or while the online loop runs the
// printing left to the loop's next pass.

#include "common/session.h"

// Print...: on OK the selected text is taken at once (the selection may be gone by the time
// a pending print is served), then printed now, or marked pending while online.
void PrintCommand(Session* s);
// The online loop's pass: prints a pending print.
void ServePendingPrint(Session* s);
