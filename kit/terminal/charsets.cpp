/*
 * Maps received bytes to font codes through the set slots and the shiftOut flag in the Session, so
 * a designation or shift affects only bytes translated after it.
 */
#include "kit/terminal/charsets.h"

#include <array>

namespace {

// DEC special graphics 0x5F..0x7E as codes of the PC font.
constexpr std::array<uint8_t, 32> kDecGraphics = {
    0x20, 0x04, 0xB0, 0x20, 0x20, 0x20, 0x20, 0xF8, 0xF1, 0x12, 0x0B, 0xD9, 0xBF, 0xDA, 0xC0, 0xC5,
    0xC4, 0xC4, 0xC4, 0xC4, 0xC4, 0xC3, 0xB4, 0xC1, 0xC2, 0xB3, 0xF3, 0xF2, 0xE3, 0xD8, 0x9C, 0x20,
};

} // namespace

void ResetCharsets(Session* s) {
    for (int16_t& set : s->charsets) set = 'B';
    s->shiftOut = 0;
}

// An unknown target or designator leaves the slot's earlier set in place.
void DesignateCharset(Session* s, int target, uint8_t designator) {
    if (target >= 0 && target < 4 && (designator == 'A' || designator == 'B' || designator == '0'))
        s->charsets[target] = designator;
}

uint8_t TranslateCharset(const Session* s, uint8_t byte) {
    switch (s->charsets[s->shiftOut ? 1 : 0]) {
    // For example, 0x71 gives index 18 and code 0xC4, while 0x41 lies below the range and passes
    // unchanged.
    case '0': return byte >= 0x5F && byte <= 0x7E ? kDecGraphics[size_t(byte - 0x5F)] : byte;
    case 'A': return byte == '#' ? 0x9C : byte;
    default: return byte;
    }
}
