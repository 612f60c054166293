#pragma once
// The Port dialog (2240): port, speed, flow control, parity, data and stop bits and the
// three options, on a copy of portSettings attached to the main window as property 101.

#include "common/session.h"

#include <cstdint>

constexpr unsigned kPortDialog = 2240;

// 1 after OK (portSettings then holds the choices), 0 after Cancel.
int16_t PortDialog(Session* s);
