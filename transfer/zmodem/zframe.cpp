/*
 * Builds ZMODEM headers and data subpackets into the caller's buffer and computes their checks,
 * without a Session or a port. For binary headers and subpackets the plain bytes go through ZCheck
 * and the same bytes go through ZEscaper on their way out, so the check covers what the far side
 * holds after decoding. The escaper remembers the last byte from one frame to the next, so one
 * object has to serve the stream in sending order. Hex headers need no escaping and carry a CRC-16
 * whatever the session uses.
 */
#include "transfer/zmodem/zframe.h"

#include "comm/crc_tables.h"
#include "transfer/xymodem/block.h"
#include "transfer/zmodem/zmodem_states.h"

#include <array>

namespace {

const std::array<uint32_t, 256>& crc32Table() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) t[i] = Crc32Entry(i, kCrc32Polynomial);
        return t;
    }();
    return table;
}

constexpr char kHexDigits[] = "0123456789abcdef";

uint8_t* putHex(uint8_t* out, uint8_t b) {
    *out++ = uint8_t(kHexDigits[b >> 4]);
    *out++ = uint8_t(kHexDigits[b & 15]);
    return out;
}

} // namespace

// Neither the start nor the result is complemented here, so a result passed back as crc continues
// the run over the next piece of data.
uint32_t ZCrc32(const uint8_t* data, int count, uint32_t crc) {
    const auto& table = crc32Table();
    for (int i = 0; i < count; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc;
}

uint16_t ZCrc16(const uint8_t* data, int count, uint16_t crc) { return Crc16(data, count, crc); }

void ZCheck::add(const uint8_t* data, int count) {
    if (crc32)
        crc32Register = ZCrc32(data, count, crc32Register);
    else
        crc16Register = ZCrc16(data, count, crc16Register);
}

int ZCheck::bytes(uint8_t* out) const {
    if (crc32) {
        const uint32_t crc = ~crc32Register;
        for (int i = 0; i < 4; ++i) out[i] = uint8_t(crc >> (8 * i));
        return 4;
    }
    // High byte first: a receiver that runs both bytes through the same CRC then ends at 0, which
    // is what good() tests.
    out[0] = uint8_t(crc16Register >> 8);
    out[1] = uint8_t(crc16Register);
    return 2;
}

int ZEscaper::put(uint8_t c, uint8_t* out) {
    const uint8_t low = c & 0x7F;
    // Bit 7 is ignored for the test but kept in the output: 0x91 is escaped like 0x11 and goes out
    // as ZDLE 0xD1. A CR after "@" goes out as ZDLE 0x4D.
    const bool escape = low == 0x10 || low == 0x11 || low == 0x13 || low == kZDle ||
        (low == '\r' && (previous & 0x7F) == '@') || (controls && low < 0x20);
    previous = c;
    if (!escape) {
        out[0] = c;
        return 1;
    }
    out[0] = kZDle;
    out[1] = c ^ 0x40;
    return 2;
}

int BuildHexHeader(uint8_t type, const uint8_t bytes[4], uint8_t* out) {
    uint8_t* p = out;
    *p++ = kZPad;
    *p++ = kZPad;
    *p++ = kZDle;
    *p++ = kZHex;
    const uint8_t header[5] = {type, bytes[0], bytes[1], bytes[2], bytes[3]};
    for (uint8_t b : header) p = putHex(p, b);
    const uint16_t crc = ZCrc16(header, 5);
    p = putHex(p, uint8_t(crc >> 8));
    p = putHex(p, uint8_t(crc));
    *p++ = '\r';
    *p++ = '\n';
    // With this byte a hex header takes 21 bytes; a binary one with CRC-32 and every byte escaped
    // also takes 3 + 2 * 9 = 21, so kZLongestHeader covers both.
    if (type != kZFin && type != kZAck) *p++ = kZXon;
    return int(p - out);
}

int BuildBinaryHeader(uint8_t type, const uint8_t bytes[4], bool crc32, ZEscaper& escaper, uint8_t* out) {
    uint8_t* p = out;
    *p++ = kZPad;
    *p++ = kZDle;
    *p++ = crc32 ? kZBin32 : kZBin16;
    const uint8_t header[5] = {type, bytes[0], bytes[1], bytes[2], bytes[3]};
    ZCheck check{crc32};
    check.add(header, 5);
    uint8_t checkBytes[4];
    const int checks = check.bytes(checkBytes);
    for (uint8_t b : header) p += escaper.put(b, p);
    for (int i = 0; i < checks; ++i) p += escaper.put(checkBytes[i], p);
    return int(p - out);
}

int BuildSubpacket(const uint8_t* data, int count, uint8_t frameEnd, bool crc32, ZEscaper& escaper, uint8_t* out) {
    uint8_t* p = out;
    for (int i = 0; i < count; ++i) p += escaper.put(data[i], p);
    *p++ = kZDle;
    *p++ = frameEnd;
    // The frame end bypasses the escaper, so it is recorded by hand. Otherwise a CR as first check
    // byte would be judged against the last data byte.
    escaper.previous = frameEnd;
    ZCheck check{crc32};
    check.add(data, count);
    check.add(frameEnd);
    uint8_t checkBytes[4];
    const int checks = check.bytes(checkBytes);
    for (int i = 0; i < checks; ++i) p += escaper.put(checkBytes[i], p);
    if (frameEnd == kZCrcW) *p++ = kZXon;
    return int(p - out);
}

void PositionBytes(int32_t position, uint8_t bytes[4]) {
    for (int i = 0; i < 4; ++i) bytes[i] = uint8_t(uint32_t(position) >> (8 * i));
}

int32_t PositionOf(const uint8_t bytes[4]) {
    // The bytes 00 04 00 00 give 1024; a position with the top bit set comes back negative.
    return int32_t(uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24);
}
