#pragma once
// The "Directory..." dialog: the entries of the directory file, each shown with its number,
// protocol, logon script, port and terminal settings; Add, Change and Delete write the file
// record by record, and the entry chosen at the end becomes the working record.

#include "common/session.h"
#include "modem/directory_record.h"

#include <cstdint>

constexpr unsigned kDirectoryDialog = 2280;
inline constexpr int16_t kDirectoryDial = 10; // the dialog ended with "D&ial"

// Runs the dialog on work (the current entry as a record): 0 Cancel, 1 OK, 10 Dial; after
// 1 or 10 work holds the chosen entry.
int16_t DirectoryDialog(Session* s, DirectoryRecord& work);

// The text of the terminal button: "ANSI", "VT100" or "TTY", then ",CrLf" and ",Echo".
void FormatTerminalSetup(const TerminalSettings& terminal, char* text, size_t size);
