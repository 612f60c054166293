#pragma once
// The main window's command handler: every menu item, accelerator and button becomes an
// action here.

#include "platform/types.h"

#include <cstdint>

// notification: 1 for an accelerator. Answers 1.
int16_t DispatchCommand(plat::Hwnd window, uint16_t command, uint16_t notification, uint16_t control);
