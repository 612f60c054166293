#pragma once
// The replies to the far side's device-status requests (identify, status, cursor position).

#include "common/session.h"

#include <cstdint>

inline constexpr int kLongestStatusReply = 16;

// The reply of terminalType to request with the cursor at row, column, written to out;
// its length, 0 when the terminal answers nothing.
int DeviceStatusText(int16_t terminalType, int16_t request, int16_t row, int16_t column, char* out);
// Sends the reply to request on the port.
int16_t DeviceStatusReply(Session* s, int16_t request);
