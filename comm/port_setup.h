#pragma once
// The port settings: their setup text, the device control block built from them, and the
// checked opening of a port.

#include "common/session.h"

#include <cstdint>

// "COM1:19200,N,8,1" from settings.
void FormatPortSetup(const Session* s, char* text, const PortSettings* settings);
// Shows the setup text in pane 1 of the information bar.
void ShowPortSettings(Session* s);
// Fills the control block from portSettings and applies it: 0, or the error report's result.
int16_t ApplyPortSettings(Session* s);
// The flow-control bits and characters of the control block.
void SetFlowControl(Session* s);
// 1 when a port can be opened (the index may change through the Select Port dialog), else 0.
int16_t OpenPortChecked(Session* s, int16_t portIndex);
