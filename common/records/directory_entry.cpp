#include "common/records/directory_entry.h"

#include "common/records/byte_layout.h"

void WriteDirectoryEntry(const DirectoryEntry& entry, std::span<uint8_t, kDirectoryEntryBytes> out) {
    ByteWriter w(out);
    w.text(entry.title, sizeof entry.title);
    w.text(entry.phoneNumber, sizeof entry.phoneNumber);
    w.int16(entry.protocol);
    w.text(entry.logonScript, sizeof entry.logonScript);
    w.bytes(entry.reserved, sizeof entry.reserved);
}

DirectoryEntry ReadDirectoryEntry(std::span<const uint8_t, kDirectoryEntryBytes> in) {
    ByteReader r(in);
    DirectoryEntry entry{};
    r.text(entry.title, sizeof entry.title);
    r.text(entry.phoneNumber, sizeof entry.phoneNumber);
    entry.protocol = r.int16();
    r.text(entry.logonScript, sizeof entry.logonScript);
    r.bytes(entry.reserved, sizeof entry.reserved);
    return entry;
}
