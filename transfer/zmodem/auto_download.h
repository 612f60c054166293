#pragma once
// The automatic download: received terminal data watched for a ZMODEM sender's request
// (the start of its hex ZRQINIT), across the blocks the data arrives in.

#include "common/session.h"

#include <cstdint>

struct ZmodemStart {
    bool found = false; // the request arrived: start a ZMODEM receive
    int displayBytes = 0; // bytes of the block to show first (all of it when not found)
};

// Looks at one block of terminal data. Does nothing unless "Auto Download" is on, and
// nothing while a conversation (a transfer) runs. When the request completes, the
// session's protocol becomes ZModem and what follows it in the block is left to the
// receive.
ZmodemStart DetectZmodemStart(Session* s, const uint8_t* bytes, int count);
