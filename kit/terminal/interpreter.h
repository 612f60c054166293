#pragma once
// The pieces of the escape-sequence interpreter shared by its files: controls, the escape
// collector, the dispatchers, cursor placement and the saved cursor state.

#include "common/session.h"

#include <cstdint>

bool IsVt100Mode(const Session* s);
bool IsTtyMode(const Session* s);

// C0 controls with a function in the current terminal type (BS, HT, LF, CR, ...).
void ExecuteControl(Session* s, uint8_t byte);

// The escape collector: one byte of a sequence that began with ESC.
void StartEscape(Session* s);
void CollectEscapeByte(Session* s, uint8_t byte);
void CancelEscape(Session* s);

// Dispatch of complete sequences.
void DispatchEscape(Session* s, uint8_t final);
void DispatchIntermediate(Session* s, uint8_t intermediate, uint8_t final);
void DispatchCsi(Session* s, uint8_t final);
void SetModes(Session* s, bool set);
void SetPrivateModes(Session* s, bool set);
// Every sequence the terminal does not act on ends here.
void IgnoreSequence(Session* s);

// CSI parameter i (0-based): its value, or def when absent or empty.
int CsiParameter(const Session* s, int i, int def);
// The same, at least 1.
int CsiCount(const Session* s, int i);

// Cursor placement with origin mode, and the state saved by ESC 7 / ESC 8.
void PlaceCursor(Session* s, int row, int column);
void SaveCursorState(Session* s);
void RestoreCursorState(Session* s);
void SetColumnMode(Session* s, int columns);

// A reply the main program sends on the port (command 1610).
void RequestReply(Session* s, int16_t code);
void Ring(Session* s);
// The status-bar message of an overlong sequence (text 20100).
void ShowSequenceOverflow(Session* s);
