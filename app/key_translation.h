#pragma once
// What a key of the keyboard sends to the far side: the escape sequences of the cursor,
// editing and function keys for each terminal type, the function-key texts, and the
// changes made to typed characters (destructive backspace, CR LF).

#include "common/session.h"

#include <cstdint>

// A key handled by the key translation travels as its virtual-key number + 256.
inline constexpr int16_t kKeyCodeBase = 256;
// The longest sequence a key sends.
inline constexpr int kLongestKeySequence = 10;

// The modifier keys held with a key.
struct HeldKeys {
    bool control = false;
    bool shift = false;
};

// The sequence of keyCode for terminalType (cursorKeyPrefix '[' or 'O' for the arrows) with
// the modifiers held, written to out; its length, 0 when the key sends nothing.
int KeySequenceFor(int16_t terminalType, uint8_t cursorKeyPrefix, int16_t keyCode, HeldKeys held, uint8_t* out);
// The same with the terminal's settings and the modifier keys held now.
int16_t KeySequence(Session* s, int16_t keyCode, uint8_t* out);

// OnlineKeyTranslation (declared with the online filter that calls it) answers a key code
// for a key-down that sends a sequence, 0 for the others; a function key with a text
// starts typing it.
// Starts typing the text of function key virtualKey (F1 is 112), unless Ctrl or Shift is held.
int16_t StartFunctionKey(Session* s, uint16_t virtualKey);

// The character just stored at buffer[length - 1] as the terminal sends it: Backspace
// becomes DEL when the terminal's backspace is destructive, CR gets an LF after it when
// outboundCrLf is set. Answers the new length.
int16_t TranslateTyped(Session* s, uint8_t* buffer, int16_t length, uint8_t character);
