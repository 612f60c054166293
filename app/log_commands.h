#pragma once
// The capture log's commands: Open Log (after its file picker), Hold and Close, and what the
// online loop gives the log in raw mode.

#include "common/session.h"

#include <cstdint>

// Open Log: the log path made current, the picker, then the log opened on the chosen file.
// A log already open is said (nothing is emptied by the picker then), and so is a file that
// cannot be opened, with the reason. Answers 1 when a log was opened.
int16_t OpenLogCommand(Session* s);
// Opens the log on path; a failure is said in a message box with the reason. Answers 1 or 0.
int16_t OpenLogOn(Session* s, const char* path);
// Received data or echoed text in raw mode; nothing in screen-line mode.
void LogRawData(Session* s, const uint8_t* data, int16_t count);
