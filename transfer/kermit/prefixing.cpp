/*
 * Turns file bytes into packet data and back. The encoder writes the repeat count first, then the
 * eighth-bit prefix, then the control prefix, and the decoder takes them off in that same order,
 * so a change to one side must be made in the other.
 */
#include "transfer/kermit/prefixing.h"

#include "transfer/kermit/block_check.h"

namespace {

bool isControl(uint8_t low) { return low < 32 || low == 127; }

bool mustPrefix(const Prefixes& p, uint8_t low) {
    if (!isControl(low)) return false;
    if (!p.bareControls) return true;
    return low == 0 || low == 1 || low == 13 || low == 17 || low == 19 || low == 127;
}

// The characters of one byte (without a repeat count) into unit; answers their number.
size_t encodeByte(const Prefixes& p, uint8_t c, uint8_t* unit) {
    size_t n = 0;
    const uint8_t low = c & 0x7F;
    // With the default prefixes, 0x8D becomes & # M: the eighth bit goes to its prefix, and the CR
    // that is left is sent as a control character.
    if (p.eightBit && (c & 0x80)) {
        unit[n++] = p.eightBitPrefix;
        c = low;
    }
    if (mustPrefix(p, low)) {
        unit[n++] = p.control;
        unit[n++] = Ctl(c);
    } else if (low == p.control || (p.eightBit && low == p.eightBitPrefix) || (p.repeat && low == p.repeatPrefix)) {
        unit[n++] = p.control;
        unit[n++] = c;
    } else {
        unit[n++] = c;
    }
    return n;
}

} // namespace

size_t EncodeData(const Prefixes& p, const uint8_t* bytes, size_t count, size_t room, std::vector<uint8_t>& out) {
    size_t taken = 0;
    size_t used = 0;
    // The longest unit is five characters: repeat prefix, count, eighth-bit prefix, control prefix
    // and the character.
    uint8_t unit[8];
    while (taken < count) {
        const uint8_t c = bytes[taken];
        size_t run = 1;
        if (p.repeat)
            while (taken + run < count && run < size_t(kLongestRun) && bytes[taken + run] == c) ++run;
        size_t n = 0;
        // Two plain characters would grow to three with a count, so shorter runs go byte by byte.
        if (run >= 3) {
            unit[0] = p.repeatPrefix;
            unit[1] = ToChar(int(run));
            n = 2 + encodeByte(p, c, unit + 2);
        } else {
            run = 1;
            n = encodeByte(p, c, unit);
        }
        if (used + n > room) break;
        out.insert(out.end(), unit, unit + n);
        used += n;
        taken += run;
    }
    return taken;
}

bool DecodeData(const Prefixes& p, const uint8_t* field, size_t length, std::vector<uint8_t>& out) {
    out.clear();
    size_t i = 0;
    while (i < length) {
        int count = 1;
        uint8_t c = field[i++];
        if (p.repeat && c == p.repeatPrefix) {
            if (i >= length) return false;
            count = UnChar(field[i++]);
            if (i >= length) return false;
            c = field[i++];
        }
        uint8_t high = 0;
        if (p.eightBit && c == p.eightBitPrefix) {
            if (i >= length) return false;
            high = 0x80;
            c = field[i++];
        }
        if (c == p.control) {
            if (i >= length) return false;
            c = field[i++];
            const uint8_t low = c & 0x7F;
            // Only these are control characters in disguise: M (77) gives CR (13) and ? (63) gives
            // DEL. Another character after the control prefix, such as a quoted #, stands for
            // itself.
            if (low >= 63 && low <= 95) c = Ctl(c);
        }
        c = uint8_t(c | high);
        // A count of zero or below adds nothing, and decoding goes on.
        if (count > 0) out.insert(out.end(), size_t(count), c);
    }
    return true;
}
