/*
 * Runs each byte value through eight shift-and-XOR steps and packs the 256 results into a global
 * memory block. BuildCrcTables leaves both handles in the Session. FreeCrcTables releases them and
 * resets them to None, so calling it again does nothing.
 */
#include "comm/crc_tables.h"

#include "platform/memory.h"

#include <cstring>

uint32_t Crc16Entry(uint32_t i, uint32_t polynomial) {
    uint16_t crc = uint16_t(i << 8);
    // Entry 1 starts as 0x0100, reaches 0x8000 after seven shifts, and the eighth drops the top
    // bit and leaves 0x1021.
    for (int bit = 0; bit < 8; ++bit) crc = uint16_t(crc & 0x8000 ? (crc << 1) ^ polynomial : crc << 1);
    return crc;
}

uint32_t Crc32Entry(uint32_t i, uint32_t polynomial) {
    uint32_t crc = i;
    for (int bit = 0; bit < 8; ++bit) crc = crc & 1 ? (crc >> 1) ^ polynomial : crc >> 1;
    return crc;
}

plat::HGlobal BuildCrcTable(unsigned entryBytes, CrcGenerator generator, uint32_t polynomial) {
    const plat::HGlobal block = plat::globalAlloc(plat::gmem::moveable, 256 * entryBytes);
    if (block == plat::HGlobal::None) return block;
    auto* bytes = static_cast<uint8_t*>(plat::globalLock(block));
    for (uint32_t i = 0; i < 256; ++i) {
        const uint32_t entry = generator(i, polynomial);
        if (entryBytes == 2) {
            const uint16_t half = uint16_t(entry);
            std::memcpy(bytes + i * 2, &half, 2);
        } else {
            std::memcpy(bytes + i * 4, &entry, 4);
        }
    }
    plat::globalUnlock(block);
    return block;
}

bool BuildCrcTables(Session* s) {
    s->crc16Table = BuildCrcTable(2, Crc16Entry, kCrc16Polynomial);
    s->crc32Table = BuildCrcTable(4, Crc32Entry, kCrc32Polynomial);
    // When one allocation fails the other block stays in the Session, so FreeCrcTables is still
    // needed after false.
    return s->crc16Table != plat::HGlobal::None && s->crc32Table != plat::HGlobal::None;
}

void FreeCrcTables(Session* s) {
    for (plat::HGlobal* table : {&s->crc16Table, &s->crc32Table}) {
        if (*table != plat::HGlobal::None) plat::globalFree(*table);
        *table = plat::HGlobal::None;
    }
}
