#pragma once
// The mode-command text of a port ("COM1:19200,N,8,1") as a device control block.

#include <cstdint>

namespace plat::serial {

// Sets the id, speed, byte size, parity and stop bits of block from text; leaves the other
// fields. 0, or an ie:: error (ie::badId for a malformed text).
int16_t parseDcbText(const char* text, uint8_t* block);

} // namespace plat::serial
