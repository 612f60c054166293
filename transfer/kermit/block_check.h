#pragma once
// The three block checks of a Kermit packet and the character arithmetic of its fields.

#include <cstddef>
#include <cstdint>

constexpr uint8_t ToChar(int x) { return uint8_t(x + 32); }
constexpr int UnChar(uint8_t c) { return int(c) - 32; }
constexpr uint8_t Ctl(uint8_t c) { return uint8_t(c ^ 64); }

// Characters a check of type 1, 2 or 3 takes.
constexpr int CheckLength(int type) { return type == 2 ? 2 : type == 3 ? 3 : 1; }

// Writes the check of type over bytes into out (CheckLength(type) characters).
void BlockCheck(int type, const uint8_t* bytes, size_t count, uint8_t* out);
// The one-character check of type 1, as the header of a long packet carries it.
uint8_t SingleCharCheck(const uint8_t* bytes, size_t count);
// The CRC of type 3 (reflected CCITT polynomial, initial value 0).
uint16_t KermitCrc(const uint8_t* bytes, size_t count);
