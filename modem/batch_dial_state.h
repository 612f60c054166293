#pragma once
// One Batch Dial command: the entries picked, in their order, the passes still allowed, the
// options, where the batch goes on after a connection, and the current entry as it was
// when the command began (what the starred entry dials, and what is put back at the end).

#include "modem/directory_record.h"

#include <cstdint>
#include <string>
#include <vector>

inline constexpr int16_t kBatchCurrentEntry = -1; // the saved current entry
inline constexpr int16_t kBatchEntryDone = -2; // connected: not dialled again

struct BatchDialState {
    int16_t redialsLeft = 0; // passes through the list
    bool stopOnConnect = false; // the batch ends after the first connection
    bool loopForever = false; // an entry that connected stays in the list
    std::vector<int16_t> entries; // directory record numbers, or the two marks above
    int16_t resumeRemaining = 0; // entries left in the pass at the last connection
    int16_t resumeRedials = 0; // redialsLeft at the last connection
    int resumeAt = -1; // the entry after the one that connected; -1 the start of a pass
    DirectoryRecord savedEntry{};
    std::string directoryPath; // the directory file when the command began
};
