#pragma once
// The Settings commands whose dialogs change the terminal, the bars and the preferences: each runs its
// dialog on a copy and, after OK, brings the running program to the new settings.

#include "common/session.h"

// Terminal...: the new settings applied to the running terminal at once, then kept.
void TerminalCommand(Session* s);
// Function Keys...: the texts kept, the function-key buttons enabled by them.
void FunctionKeysCommand(Session* s);
// Scripts... and Tools...: the tool bar rebuilt and the window laid out again.
void ScriptsCommand(Session* s);
void ToolsCommand(Session* s);
// Preferences...: the options kept; the lights drawn again when their colouring changed.
void PreferencesCommand(Session* s);
// Paths...: the five working directories.
void PathsCommand(Session* s);
// Windows...: each bar shown or hidden as chosen, and the terminal laid over the rest.
void WindowsCommand(Session* s);
