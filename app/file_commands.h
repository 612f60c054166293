#pragma once
// Commands that ask for a file or start another program: Paste From, Record Script and
// Script Editor.

#include "common/session.h"

// Paste From: the chosen file's bytes (NULs included) are typed through the online loop;
// Escape cancels. A file that cannot be read beeps.
void PasteFromFile(Session* s);
// Record Script: a script named in the script path records the session from now on.
void RecordScriptCommand(Session* s);
// Script Editor: starts the configured editor, or says it cannot be found.
void StartScriptEditor(Session* s);
