/*
 * Packs paths into one global memory block of equal entries, so that an index gives an entry's
 * place and the block's size gives the count. With 4096 bytes an entry, entry 2 starts at byte
 * 8192.
 */
#include "transfer/batch_list.h"

#include "platform/memory.h"

#include <cstring>

plat::HGlobal MakeBatchList(const std::vector<std::string>& paths) {
    for (const std::string& path : paths)
        if (path.size() >= kBatchEntryBytes) return plat::HGlobal::None;
    const plat::HGlobal list =
        plat::globalAlloc(plat::gmem::moveable | plat::gmem::zeroInit, uint32_t(paths.size()) * kBatchEntryBytes);
    if (list == plat::HGlobal::None) return list;
    char* entries = static_cast<char*>(plat::globalLock(list));
    // The block was allocated zeroed and each path is shorter than its entry, so the NUL is
    // already there.
    for (size_t i = 0; i < paths.size(); ++i)
        std::memcpy(entries + i * kBatchEntryBytes, paths[i].data(), paths[i].size());
    plat::globalUnlock(list);
    return list;
}

int16_t BatchListSize(plat::HGlobal list) {
    return list == plat::HGlobal::None ? 0 : int16_t(plat::globalSize(list) / kBatchEntryBytes);
}

// The list must not be None and the index must be below BatchListSize; neither is checked here.
std::string BatchEntry(plat::HGlobal list, int16_t index) {
    const char* entries = static_cast<const char*>(plat::globalLock(list));
    std::string path(entries + size_t(index) * kBatchEntryBytes);
    plat::globalUnlock(list);
    return path;
}
