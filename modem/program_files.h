#pragma once
// The dialing files of the program's directory: the modem database, seeded when the
// directory has none and read at start-up, and on a first run the directory file with
// the first entry.

#include "common/session.h"
#include "modem/directory_record.h"

// The current entry with the Session's port, terminal and ZMODEM settings, as a record.
DirectoryRecord SaveEntry(const Session* s);
// The reverse: the record's entry, port and ZMODEM settings become the Session's; its
// terminal settings the caller applies to the running terminal first.
void ApplyEntry(Session* s, const DirectoryRecord& record);

// Seeds what a new program directory lacks, reads the modem database and, on a first run,
// takes the database's first modem (the built-in one) as the modem in use.
void PrepareDialingFiles(Session* s);
