#pragma once
// The online loop: while the port is online it sends what the user types (keys,
// function-key texts, pasted text, text a script supplies) and shows what arrives, one
// step at a time, pumping window messages in between. It also starts, steps and stops
// scripts.

#include "common/session.h"

#include <cstdint>

// Characters one step takes from a text being typed.
inline constexpr int16_t kTypedPerStep = 79;
// What arrives is read in pieces of this size, so the line-end insertions of a full read
// fit the 16 KB work buffer.
inline constexpr int16_t kReceivePerStep = 8192;

// Runs until neither online nor scriptActive is set.
int16_t RunOnline(Session* s);
// One pass: the carrier, the keys, what arrived.
int16_t OnlineStep(Session* s);

// Pumps one message and collects what is to be sent: a typed character, a key's sequence,
// or up to limit characters of a function-key text, a paste or a script's text (with the
// conversions of TranslateTyped). The count, or -1 when there is nothing to send.
int16_t ReadKeys(Session* s, uint8_t* buffer, int16_t limit);
// Sends what was collected (what the port cannot take yet waits in unsentTyped, ahead of
// anything typed later), echoes it locally when asked and shows what arrived: 1, 0 when
// the port failed.
int16_t SendTyped(Session* s, const uint8_t* buffer, int16_t count);
void LocalEcho(Session* s, const uint8_t* buffer, int16_t count);
// Shows everything that has arrived on the port.
int16_t ReceiveAndDisplay(Session* s);

// Before and after RunOnline: the terminal reset and cleared, then the typing state ended.
void BeginOnline(Session* s);
void EndOnline(Session* s);
// Ends a paste: its text freed, the status bar's "Press Escape to cancel." cleared.
void EndPaste(Session* s);
