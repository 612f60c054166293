#pragma once
// Changed terminal settings applied to the running terminal at once: stores re-made, the
// emulation reset, the font and caret made again, the window laid out and repainted as the
// change needs.

#include "common/session.h"

// Compares edited with the Session's record and brings the terminal to it; afterwards the
// Session holds edited.
void ApplyTerminalSettings(Session* s, const TerminalSettings& edited);
