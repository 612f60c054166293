#pragma once
// Movable memory blocks by handle. A block keeps exactly the size asked for; its address
// stays the same while it is locked.

#include "platform/types.h"

#include <cstdint>

namespace plat {

namespace gmem {
constexpr unsigned fixed = 0x0000;
constexpr unsigned moveable = 0x0002;
constexpr unsigned zeroInit = 0x0040;
} // namespace gmem

// A block of size bytes (size > 0); HGlobal::None when it cannot be had.
HGlobal globalAlloc(unsigned flags, uint32_t size);
// Gives the block a new size, keeping its contents (new bytes are zero with gmem::zeroInit).
// Answers the same handle, or HGlobal::None (the block unchanged) on failure or while locked.
HGlobal globalReAlloc(HGlobal block, uint32_t size, unsigned flags);
// The block's address; locks nest.
void* globalLock(HGlobal block);
// True while the block is still locked.
bool globalUnlock(HGlobal block);
// Answers HGlobal::None on success, the handle when it was not a block.
HGlobal globalFree(HGlobal block);
// The exact size given, 0 for a bad handle.
uint32_t globalSize(HGlobal block);
// Blocks currently allocated (tests check for leaks).
unsigned globalBlockCount();

} // namespace plat
