#pragma once
// The Select Port dialog (2450): COM1 to COM4 as radio buttons, on a copy of the port
// settings attached to the main window as property 101.

#include "common/session.h"

#include <cstdint>

constexpr unsigned kSelectPortDialog = 2450;

// 1 after OK (portSettings.portIndex is then the chosen port), 0 after Cancel.
int16_t SelectPortDialog(Session* s);
