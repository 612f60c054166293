/*
 * Hands out zero-filled byte blocks named by 16-bit handles, each handle being an index into one
 * growing table. Locking returns a block's address and raises its count; resizing moves the bytes
 * to new storage and is therefore refused until every lock is released.
 */
#include "platform/memory.h"

#include <cstring>
#include <memory>
#include <vector>

namespace plat {

namespace {

// The largest block handed out; more means a fault in the caller, not a need.
constexpr uint32_t kLargestBlock = 16u * 1024 * 1024;

struct Block {
    std::unique_ptr<uint8_t[]> data;
    uint32_t size = 0;
    unsigned locks = 0;
};

std::vector<std::unique_ptr<Block>>& table() {
    // Entry 0 is never filled, so handle 0 finds no block.
    static std::vector<std::unique_ptr<Block>> entries(1);
    return entries;
}
uint16_t g_lastHandle = 0;

// Null both for a handle past the table and for one whose block was freed.
Block* blockOf(HGlobal h) {
    auto& entries = table();
    size_t i = size_t(h);
    return i < entries.size() ? entries[i].get() : nullptr;
}

std::unique_ptr<uint8_t[]> storage(uint32_t size) {
    // Zero-filled always: a block never shows another block's old contents.
    return std::unique_ptr<uint8_t[]>(new (std::nothrow) uint8_t[size]());
}

} // namespace

HGlobal globalAlloc(unsigned, uint32_t size) {
    if (size == 0 || size > kLargestBlock)
        return HGlobal::None;
    auto data = storage(size);
    if (!data)
        return HGlobal::None;
    auto& entries = table();
    // The search goes on from the last handle given, so a freed number is not reused until the
    // counter comes round. After 65535 it wraps to 1, and 65535 tries visit each handle once.
    for (unsigned tries = 0; tries < 65535; ++tries) {
        g_lastHandle = uint16_t(g_lastHandle == 65535 ? 1 : g_lastHandle + 1);
        if (g_lastHandle >= entries.size())
            entries.resize(size_t(g_lastHandle) + 1);
        if (!entries[g_lastHandle]) {
            entries[g_lastHandle] = std::make_unique<Block>(Block{std::move(data), size, 0});
            return HGlobal(g_lastHandle);
        }
    }
    return HGlobal::None;
}

HGlobal globalReAlloc(HGlobal block, uint32_t size, unsigned) {
    Block* b = blockOf(block);
    if (!b || b->locks > 0 || size == 0 || size > kLargestBlock)
        return HGlobal::None;
    auto data = storage(size);
    if (!data)
        return HGlobal::None;
    // Growing from 40 to 100 bytes copies 40 and leaves 60 zero; shrinking from 100 to 40 copies
    // only 40.
    std::memcpy(data.get(), b->data.get(), std::min(size, b->size));
    b->data = std::move(data);
    b->size = size;
    return block;
}

void* globalLock(HGlobal block) {
    Block* b = blockOf(block);
    if (!b)
        return nullptr;
    ++b->locks;
    return b->data.get();
}

bool globalUnlock(HGlobal block) {
    Block* b = blockOf(block);
    if (!b || b->locks == 0)
        return false;
    // After two locks the first unlock answers true and the second false.
    return --b->locks > 0;
}

HGlobal globalFree(HGlobal block) {
    if (!blockOf(block))
        return block;
    table()[size_t(block)].reset();
    return HGlobal::None;
}

uint32_t globalSize(HGlobal block) {
    Block* b = blockOf(block);
    return b ? b->size : 0;
}

unsigned globalBlockCount() {
    unsigned n = 0;
    for (auto& b : table())
        n += b ? 1 : 0;
    return n;
}

} // namespace plat
