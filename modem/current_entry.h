#pragma once
// The directory entry a dial uses: found by its title in the directory file, and made the
// current one with its port, terminal and ZMODEM settings.

#include "common/session.h"
#include "modem/directory_record.h"

// Reads the record titled title from the session's directory file. False when the file
// holds no such record (a missing file is not created).
bool FindDirectoryEntry(const Session* s, const char* title, DirectoryRecord& record);
// The record becomes the current entry. Its terminal settings reach the running terminal
// through the same steps as the Terminal dialog's, so a larger screen or buffer gets its
// stores made again; the window title shows the entry.
void UseDirectoryRecord(Session* s, const DirectoryRecord& record);
