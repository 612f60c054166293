#include "common/records/directory_entry.h"

#include "common/records/byte_layout.h"

namespace {

// The stored order of the fields, for writing (const entry) and reading alike.
constexpr auto kFields = [](auto& walk, auto& entry) {
    walk.field(entry.title);
    walk.field(entry.phoneNumber);
    walk.field(entry.protocol);
    walk.field(entry.logonScript);
    walk.field(entry.reserved);
};

} // namespace

void WriteDirectoryEntry(const DirectoryEntry& entry, std::span<uint8_t, kDirectoryEntryBytes> out) {
    WriteRecord(entry, out, kFields);
}

DirectoryEntry ReadDirectoryEntry(std::span<const uint8_t, kDirectoryEntryBytes> in) {
    return ReadRecord<DirectoryEntry>(in, kFields);
}
