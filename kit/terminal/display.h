#pragma once
// What the interpreter asks of the terminal window: a drawing context for one block of
// output, the rows it changed drawn from the stores at the block's end, the caret, and the
// layout after a column change. Without a terminal window these do nothing, so the model
// runs on its own (tools, benchmarks).

#include "common/session.h"

#include <cstdint>

bool HasTerminalWindow(const Session* s);

// Around one PROCESSDATA block: take the drawing context, then draw what changed.
void BeginTerminalOutput(Session* s);
void EndTerminalOutput(Session* s);
// Draws what the stores hold and the window does not show yet: a pixel scroll by the lines
// the view moved, then the changed rows (or the whole view when that is cheaper).
void DrawChangedRows(Session* s);
// The next DrawChangedRows repaints every row.
void RequestFullRepaint(Session* s);

// Around one PROCESSDATA block: the caret hidden and its operations idle, then shown again.
int16_t SuspendCaret(Session* s);
void ResumeCaret(Session* s, int16_t created);
// SETSESSIONGEOMETRY for the current client size.
void LayOutAgain(Session* s);
// Tells the ports the terminal's type and size (a telnet server's window size, a program's
// pseudo-terminal); called whenever either is set or changes.
void TellPortsTheTerminal(const Session* s);
