#pragma once
// The configuration file OSTRA.INI: every setting of the program, in the section
// "Ostrapine" of the program's directory, read once at start-up and written on demand.

#include <cstdint>

struct Session;

// WriteConfiguration's mode that saves everything; any other mode updates "Save" only.
inline constexpr int16_t kSaveEverything = 43;

void ReadConfiguration(Session* session);
// 1 when every setting was written, 0 otherwise (also for a mode other than
// kSaveEverything, which writes "Save" alone and only into an existing file). The file is
// replaced in one piece, so a failed save leaves the previous one whole.
int16_t WriteConfiguration(Session* session, int16_t mode);

// The two settings of the platform's own files read at start-up: the serial driver form
// ("commdrv30") and the default printer ("device").
void ReadPlatformSettings(Session* session);

void SetWindowTitle(Session* session);
