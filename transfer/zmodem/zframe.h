#pragma once
// ZMODEM framing as bytes: the CRCs, escaping, headers and data subpackets. Nothing here
// touches the line, so the tests can build and check frames directly.

#include <cstdint>

constexpr uint32_t kZCrc32Residue = 0xDEBB20E3;

// The CRC-32 register (start 0xFFFFFFFF) after data; the frame carries its complement.
uint32_t ZCrc32(const uint8_t* data, int count, uint32_t crc = 0xFFFFFFFF);
// CRC-16 of the XMODEM family, continued from crc.
uint16_t ZCrc16(const uint8_t* data, int count, uint16_t crc = 0);

// The check of a header or subpacket as it is built or read: CRC-16 or CRC-32.
struct ZCheck {
    bool crc32 = false;
    uint32_t crc32Register = 0xFFFFFFFF;
    uint16_t crc16Register = 0;
    void add(const uint8_t* data, int count);
    void add(uint8_t b) { add(&b, 1); }
    // The check bytes to send (CRC-16 high first, complemented CRC-32 low first); answers
    // their count.
    int bytes(uint8_t* out) const;
    // After the received check bytes were added: whether they were right.
    bool good() const { return crc32 ? crc32Register == kZCrc32Residue : crc16Register == 0; }
    int length() const { return crc32 ? 4 : 2; }
};

// The escaping of the sender: DLE, XON, XOFF and CAN (with or without bit 7), CR after
// "@", and every control character when the receiver asked for that.
struct ZEscaper {
    bool controls = false;
    uint8_t previous = 0;
    // Writes c as it goes on the line; answers the bytes written (1 or 2).
    int put(uint8_t c, uint8_t* out);
};

// The largest a header takes on the line.
constexpr int kZLongestHeader = 32;

// A hex header: type and the four bytes ZP0..ZP3. Answers its length.
int BuildHexHeader(uint8_t type, const uint8_t bytes[4], uint8_t* out);
// A binary header with a CRC-16 or CRC-32.
int BuildBinaryHeader(uint8_t type, const uint8_t bytes[4], bool crc32, ZEscaper& escaper, uint8_t* out);
// A data subpacket: the escaped data, ZDLE, the frame end, the CRC (and XON after ZCRCW).
// out holds 2 * count + 16 bytes.
int BuildSubpacket(const uint8_t* data, int count, uint8_t frameEnd, bool crc32, ZEscaper& escaper, uint8_t* out);

// The four header bytes of a position, ZP0 least significant.
void PositionBytes(int32_t position, uint8_t bytes[4]);
int32_t PositionOf(const uint8_t bytes[4]);
