#pragma once
// Closing the program: the Exit question, the shutdown, and the exit that waits until the
// running command has ended.

#include "common/session.h"
#include "platform/types.h"

#include <cstdint>

// True while a command, a script, a dialog or any wait runs: the program cannot close under it.
bool ProgramBusy(const Session& s);
// 1 when the program may close (everything has been shut down), 0 when it stays.
int16_t CloseProgram(plat::Hwnd window);
// Cancels what runs and marks the program to exit once it has ended.
void RequestExitAfterSession(plat::Hwnd window);
// The close message: closes now, or once what runs has ended.
void OnClose(plat::Hwnd window);
// Called by the message loop between messages: an exit that was owed while something ran
// is carried out now.
void FinishOwedExit(plat::Hwnd window);
