/*
 * Hands out zero-filled memory blocks behind handles. The blocks live in one table, and each call
 * looks its handle up there, so an unknown handle is answered with a failure value instead of
 * being followed. A lock count ties the calls together: while it is above zero, the address given
 * by globalLock must stay good, so resizing is refused.
 */
#include "platform/memory.h"

#include "platform/core/handle_table.h"

#include <cstring>
#include <memory>

namespace plat {

namespace {

// The largest block handed out; more means a fault in the caller, not a need.
constexpr uint32_t kLargestBlock = 16u * 1024 * 1024;

struct Block {
    std::unique_ptr<uint8_t[]> data;
    uint32_t size = 0;
    unsigned locks = 0;
};

HandleTable<HGlobal, Block>& table() {
    static HandleTable<HGlobal, Block> blocks;
    return blocks;
}

Block* blockOf(HGlobal h) { return table().find(h); }

std::unique_ptr<uint8_t[]> storage(uint32_t size) {
    // Zero-filled always: a block never shows another block's old contents.
    return std::unique_ptr<uint8_t[]>(new (std::nothrow) uint8_t[size]());
}

} // namespace

HGlobal globalAlloc(unsigned, uint32_t size) {
    if (size == 0 || size > kLargestBlock) return HGlobal::None;
    auto data = storage(size);
    if (!data) return HGlobal::None;
    return table().add(Block{std::move(data), size, 0});
}

HGlobal globalReAlloc(HGlobal block, uint32_t size, unsigned) {
    Block* b = blockOf(block);
    // These checks and the allocation come before any change, so a failed resize leaves the old
    // block and its contents in place.
    if (!b || b->locks > 0 || size == 0 || size > kLargestBlock) return HGlobal::None;
    auto data = storage(size);
    if (!data) return HGlobal::None;
    // Copies the smaller size: growing 10 bytes to 16 copies 10 and leaves 6 zeros, shrinking 16
    // to 10 drops the last 6.
    std::memcpy(data.get(), b->data.get(), std::min(size, b->size));
    b->data = std::move(data);
    b->size = size;
    return block;
}

void* globalLock(HGlobal block) {
    Block* b = blockOf(block);
    if (!b) return nullptr;
    ++b->locks;
    return b->data.get();
}

bool globalUnlock(HGlobal block) {
    Block* b = blockOf(block);
    if (!b || b->locks == 0) return false;
    // True means still locked: after two locks the first unlock answers true, the second false.
    return --b->locks > 0;
}

HGlobal globalFree(HGlobal block) {
    // An unknown handle comes back unchanged as the sign of failure; None means the block is gone.
    if (!blockOf(block)) return block;
    table().remove(block);
    return HGlobal::None;
}

uint32_t globalSize(HGlobal block) {
    Block* b = blockOf(block);
    return b ? b->size : 0;
}

unsigned globalBlockCount() { return unsigned(table().handles().size()); }

} // namespace plat
