#pragma once
// The transfer's progress bar: a frame, the filled share in navy and the percentage.

#include "common/session.h"
#include "platform/types.h"

#include <cstdint>

enum ProgressMode : int16_t {
    kProgressStore = 0, // keep total and done, then draw
    kProgressUpdate = 1, // repaint the window, then draw with what is kept
    kProgressDraw = 2, // draw with what is kept
};

// Draws the bar in window (the dialog's bar, or the minimised main window). Answers 0, or 1
// for an unknown mode (nothing done).
int16_t DrawTransferProgress(plat::Hwnd window, int16_t mode, int32_t total, int32_t done);
// The window the bar is drawn in now: the main window while it is minimised, else the
// transfer dialog's bar; None when no transfer dialog is open.
plat::Hwnd ProgressBarWindow(const Session* s);
// A new figure from a protocol: the bar is drawn again when its percentage changes.
void AdvanceTransferProgress(Session* s, int32_t total, int32_t done);
