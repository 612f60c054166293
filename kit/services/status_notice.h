#pragma once
// What the services show the user: the capture log's state in pane 3 of the information
// bar, and a failure in the status bar.

#include "common/session.h"

#include <cstdint>

// Pane 3 emptied, cleared, then showing the program's string textNumber.
void ShowLogPane(Session* s, uint16_t textNumber);
// A text of at most 127 characters in the status bar.
void SayInStatusBar(Session* s, const char* text);
