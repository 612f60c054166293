#pragma once
// Commands that type to the far side: Paste, Transmit Break and the function-key buttons.

#include "common/session.h"

#include <cstdint>

// Starts typing the clipboard's text through the online loop (Escape cancels it).
void PasteClipboard(Session* s);
// Holds the line in the break state for breakSeconds; a second request meanwhile is ignored.
void TransmitBreak(Session* s);
