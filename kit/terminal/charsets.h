#pragma once
// The character sets G0..G3: US ASCII ('B'), United Kingdom ('A') and DEC special graphics
// ('0'), the last two mapped onto codes of the terminal font.

#include "common/session.h"

#include <cstdint>

void ResetCharsets(Session* s);
void DesignateCharset(Session* s, int target, uint8_t designator);
// The font code for a received printable byte under the set in use (G1 after SO, else G0).
uint8_t TranslateCharset(const Session* s, uint8_t byte);
