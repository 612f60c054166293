#pragma once
// A dialing-directory file: fixed-size records with no header, record n at n x 204. A
// record with an empty title is free. Records are read one at a time, so a damaged or
// foreign file shows what it holds that can be a record, and its other bytes are never
// written over: a record that cannot be one, and a short last record, are kept as they are.

#include "common/session.h"
#include "modem/directory_record.h"

#include <string>
#include <vector>

// The most records a file is read for; records beyond are neither shown nor written.
inline constexpr int kMaxDirectoryRecords = 5000;

// The title of every record, by record number, and whether the record may be written.
struct TitleIndex {
    std::vector<std::string> titles; // "" for a free record
    std::vector<bool> writable; // false for bytes that are no record
};

// pathDirectory joined with directoryFileName.
std::string DirectoryFilePath(const Session* s);

// Opens the file (creating it empty when it does not exist) and reads every title. False,
// with an empty index, when it can neither be opened nor created.
bool LoadTitleIndex(const std::string& path, TitleIndex& index);
// The first record whose title is exactly title, or -1.
int FindTitle(const TitleIndex& index, const char* title);
// Reads record n, its fields checked; what lies beyond the end of the file reads as zero
// (a free record). False for a negative n or a failed read.
bool ReadRecord(const std::string& path, int n, DirectoryRecord& record);
// Whether record n of the file holds exactly record.
bool RecordEquals(const std::string& path, int n, const DirectoryRecord& record);
// Puts record's title in slot n and, with write, the record at n x 204. False for a slot
// that may not be written.
bool StoreRecord(const std::string& path, int n, TitleIndex& index, const DirectoryRecord& record, bool write);
// Stores record in the first free writable record (or after the last). Answers its number,
// or -1 when the file is full.
int AddRecord(const std::string& path, TitleIndex& index, const DirectoryRecord& record, bool write);
// Creates the file holding record as its only record, unless a file of that name exists.
bool SeedDirectoryFile(const std::string& path, const DirectoryRecord& record);
