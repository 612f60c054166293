#pragma once
// The main window: its creation (placement from the configuration) and its window procedure.

#include "platform/types.h"

struct Session;

// Creates, shows and updates the main window; Hwnd::None when it cannot be created.
plat::Hwnd CreateMainWindow(Session* session);

plat::LResult WNDPROC(plat::Hwnd hwnd, uint16_t message, plat::WParam wParam, plat::LParam lParam);

// The Session of the main window (window long 0).
Session* SessionOf(plat::Hwnd mainWindow);

// The creation handler: runs inside CreateMainWindow; -1 fails the creation.
plat::LResult OnMainWindowCreate(plat::Hwnd hwnd, Session* session);
// The size message (not minimised): the children over the client area of that size.
void LayOutChildren(Session* session, plat::WParam kind, plat::LParam clientSize);
// Lays the children out again over the present client area (after the bars changed).
void LayOutMainWindow(Session* session);
// Calibrates the pacing delay and starts the one-second tick (the window is shown by then).
void StartPacingAndTick(plat::Hwnd hwnd, Session* session);
