#pragma once
// The batch send list: one entry per file, each the file's full path as it was chosen
// (case kept, paths as long as the system allows), NUL-terminated.

#include "common/session.h"
#include "platform/types.h"

#include <string>
#include <vector>

constexpr uint32_t kBatchEntryBytes = 4096;

// A list of the paths, or None when memory ran out or a path is too long.
plat::HGlobal MakeBatchList(const std::vector<std::string>& paths);
// The number of entries of the list.
int16_t BatchListSize(plat::HGlobal list);
// The path of entry index.
std::string BatchEntry(plat::HGlobal list, int16_t index);
