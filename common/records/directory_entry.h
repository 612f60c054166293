#pragma once
// DirectoryEntry: title, number, protocol and logon script of a dialing-directory entry;
// the Session's current entry, stored in the configuration file ("Session") and as the
// first 88 bytes of every directory record.

#include <cstddef>
#include <cstdint>
#include <span>

struct DirectoryEntry {
    char title[27]; // at most 26 characters; empty marks a free record
    char phoneNumber[26]; // at most 25 characters
    int16_t protocol; // transfer protocol 0 to 8
    char logonScript[13]; // 8.3 script file name run after connecting
    uint8_t reserved[20];
};

// Stored with protocol at byte 53, unaligned: the in-memory record is larger by its padding.
inline constexpr size_t kDirectoryEntryBytes = 88;

void WriteDirectoryEntry(const DirectoryEntry& entry, std::span<uint8_t, kDirectoryEntryBytes> out);
DirectoryEntry ReadDirectoryEntry(std::span<const uint8_t, kDirectoryEntryBytes> in);
