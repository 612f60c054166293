#pragma once
// Session fields: port status.

#include <cstdint>

struct SessionPortStatus {
    // status byte, characters in the receive queue (word), in the transmit queue (word)
    uint8_t commStatusBlock[5];
};
