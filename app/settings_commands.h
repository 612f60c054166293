#pragma once
// The Settings commands whose dialogs change the terminal and the bars: each runs its
// dialog on a copy and, after OK, brings the running program to the new settings.

#include "common/session.h"

// Terminal...: the new settings applied to the running terminal at once, then kept.
void TerminalCommand(Session* s);
// Function Keys...: the texts kept, the function-key buttons enabled by them.
void FunctionKeysCommand(Session* s);
// Scripts... and Tools...: the tool bar rebuilt and the window laid out again.
void ScriptsCommand(Session* s);
void ToolsCommand(Session* s);
