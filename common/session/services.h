#pragma once
// Session group 6: services (trace, selection, capture log, paste).

#include "platform/types.h"

#include <cstdint>

struct SessionServices {
    int16_t lastCommOp;         // the last port operation code, for the trace
    plat::HGlobal pasteSource;  // text being sent by Paste or Paste From; 0 when none
    uint16_t pasteLength;
    uint16_t pastePosition;
    uint16_t inQueueSize;       // receive queue size asked of the serial driver (16384)
    uint16_t outQueueSize;      // transmit queue size asked of the serial driver (16384)
    char scratchText[160];      // message-box text, port-name lookups
};
