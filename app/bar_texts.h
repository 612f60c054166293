#pragma once
// Texts for the status bar and the panes of the information bar (nothing while a bar does
// not exist).

#include "common/session.h"

#include <cstdint>

// The program's string number in the status bar (a number without a text clears it).
void ShowStatusString(Session* s, uint16_t number);
void ShowStatusText(Session* s, const char* text);
// Pane pane of the information bar: its text emptied, the pane cleared, then the string shown.
void ShowPaneString(Session* s, int pane, uint16_t number);
// Pane pane: the text shown after the pane was cleared.
void ShowPaneText(Session* s, int pane, const char* text);
void ClearPane(Session* s, int pane);
