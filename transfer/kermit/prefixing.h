#pragma once
// The data field's encoding: control characters behind the control prefix, eighth bits
// behind their prefix and runs as repeat counts, each only when both sides agreed to it.

#include <cstddef>
#include <cstdint>
#include <vector>

struct Prefixes {
    uint8_t control = '#';
    bool eightBit = false;
    uint8_t eightBitPrefix = '&';
    bool repeat = false;
    uint8_t repeatPrefix = '~';
    // On an eight-bit line control characters go bare, but for those a line or the other
    // side may act on: NUL, the packet start, CR, XON, XOFF and DEL, with or without bit 7.
    bool bareControls = false;
};

constexpr int kLongestRun = 94;

// Encodes bytes into out (appending) while the field stays within room characters. A byte
// whose encoding would not fit ends the field. Answers how many bytes it took.
size_t EncodeData(const Prefixes& p, const uint8_t* bytes, size_t count, size_t room, std::vector<uint8_t>& out);
// Decodes a data field into out (replacing it); false when the field ends inside a prefix.
bool DecodeData(const Prefixes& p, const uint8_t* field, size_t length, std::vector<uint8_t>& out);
