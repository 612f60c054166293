#pragma once
// The "Terminal..." dialog: type, font, caret, line ends, echo, wrap, colours and sizes of
// a TerminalSettings record.

#include "common/session.h"

#include <cstdint>

// Runs the dialog on a copy of settings; after OK (1) edited holds the new settings; 0 on Cancel.
int16_t TerminalDialog(Session* s, const TerminalSettings& settings, TerminalSettings& edited);
