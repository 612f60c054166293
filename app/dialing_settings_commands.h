#pragma once
// The commands whose dialogs choose what is dialled: Directory... (an entry of the directory
// file becomes the current one, with its port and terminal settings), Session... (the current
// entry's fields) and Modem... (the modem and its commands).

#include "common/session.h"
#include "platform/types.h"

// Directory...: after OK or D&ial the chosen entry is put to use; D&ial then dials it.
void DirectoryCommand(plat::Hwnd window);
// Session...: the current entry edited; the window title shows its new title.
void SessionCommand(Session* s);
// Modem...: after OK the modem is initialised with the new settings unless a session runs.
void ModemCommand(plat::Hwnd window);
