#pragma once
// One record of a dialing-directory file: the entry with its port, terminal and ZMODEM
// settings, 204 bytes written field by field.

#include "common/records/directory_entry.h"
#include "common/records/port_settings.h"
#include "common/records/terminal_settings.h"
#include "common/records/zmodem_options.h"

#include <array>
#include <cstddef>
#include <cstdint>

struct DirectoryRecord {
    DirectoryEntry entry;
    PortSettings port;
    TerminalSettings terminal;
    ZmodemOptions zmodem;
};

inline constexpr size_t kDirectoryRecordBytes = 204;
using DirectoryRecordBytes = std::array<uint8_t, kDirectoryRecordBytes>;

DirectoryRecordBytes WriteDirectoryRecord(const DirectoryRecord& record);
DirectoryRecord ReadDirectoryRecord(const DirectoryRecordBytes& bytes);

// Whether the stored bytes can be a record at all: a title that ends within its field and
// holds no control characters. A record that is not is never shown and never written over.
bool LooksLikeRecord(const DirectoryRecordBytes& bytes);
// Replaces every field outside the range the dialogs allow by its default, so a damaged
// record never reaches the port or the terminal as it is. Answers how many were replaced.
int CheckDirectoryRecord(DirectoryRecord& record);
