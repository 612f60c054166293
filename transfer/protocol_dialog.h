#pragma once
// "Protocol...": the choice of the session's transfer protocol.

#include "common/session.h"

#include <cstdint>

constexpr unsigned kProtocolDialog = 2160;
constexpr int16_t kProtocolCount = 9; // 0 ASCII .. 8 Kermit

// Runs the dialog; OK stores the choice in protocol and answers 1, Cancel answers 0.
int16_t RunProtocolDialog(Session* s);
// The protocol whose display text is name (any case); -1 when none is.
int16_t ProtocolNamed(const char* name);
