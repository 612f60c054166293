#pragma once
// The copy of the port's settings a transfer keeps while it runs the port at 8 data bits
// without parity.

#include "common/session.h"

// Keeps a copy of portSettingsBlock in savedPortSettings (internal error 500 when a copy is
// already held).
void SavePortSettings(Session* s);
// Puts the copy back into portSettingsBlock and lets it go (internal error 501 when none is
// held). The caller applies the settings.
void RestorePortSettings(Session* s);
