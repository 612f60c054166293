/*
 * Computes the block checks of Kermit packets and writes them as printable characters, six bits or
 * fewer in each. BlockCheck chooses by type, and any type other than 2 or 3 gets the one-character
 * sum.
 */
#include "transfer/kermit/block_check.h"

namespace {

uint32_t sumOf(const uint8_t* bytes, size_t count) {
    uint32_t sum = 0;
    for (size_t i = 0; i < count; ++i) sum += bytes[i];
    return sum;
}

} // namespace

uint16_t KermitCrc(const uint8_t* bytes, size_t count) {
    uint16_t crc = 0;
    for (size_t i = 0; i < count; ++i) {
        const uint16_t c = bytes[i];
        // Works without a table, four bits at a time, the low half of the byte first.
        uint16_t q = (crc ^ c) & 0x0F;
        crc = uint16_t((crc >> 4) ^ (q * 0x1081));
        q = (crc ^ (c >> 4)) & 0x0F;
        crc = uint16_t((crc >> 4) ^ (q * 0x1081));
    }
    return crc;
}

uint8_t SingleCharCheck(const uint8_t* bytes, size_t count) {
    const uint32_t s = sumOf(bytes, count);
    // Folds bits 6 and 7 into the low six: a sum of 200 gives 200 + 3 = 203, then 11, sent as
    // character 43.
    return ToChar(int((s + ((s >> 6) & 3)) & 63));
}

void BlockCheck(int type, const uint8_t* bytes, size_t count, uint8_t* out) {
    if (type == 3) {
        const uint16_t crc = KermitCrc(bytes, count);
        out[0] = ToChar((crc >> 12) & 0x0F);
        out[1] = ToChar((crc >> 6) & 0x3F);
        out[2] = ToChar(crc & 0x3F);
    } else if (type == 2) {
        const uint32_t s = sumOf(bytes, count) & 0x0FFF;
        out[0] = ToChar(int((s >> 6) & 0x3F));
        out[1] = ToChar(int(s & 0x3F));
    } else {
        out[0] = SingleCharCheck(bytes, count);
    }
}
