#pragma once
// The port dialogs edit a copy of the Session's port settings in a movable memory block,
// attached to the main window and to the dialog as property 101.

#include "common/session.h"
#include "platform/dialog.h"

#include <cstdint>

inline constexpr uint16_t kPortSettingsCopyProperty = 101;

// Runs the dialog on a fresh copy of s->portSettings (the block is the dialog's creation
// parameter) and answers the dialog's result; after 1, edited holds the copy as the dialog
// left it. 0 when no block could be had.
int RunOnPortSettingsCopy(Session* s, const plat::DialogTemplate& dialog, plat::DialogProc proc, PortSettings& edited);

// Inside the dialog: the copy, locked, and its unlocking.
PortSettings* LockPortSettingsCopy(plat::Hwnd dialog);
void UnlockPortSettingsCopy(plat::Hwnd dialog);
