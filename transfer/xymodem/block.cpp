/*
 * Builds and checks the blocks of the XModem and YModem protocols: header, data, then a checksum
 * or a CRC. The block sizes live in the session, so they must be set before a check is appended or
 * verified. A sender calls BuildBlockHeader before AppendBlockCheck, because for batch protocols
 * the header step also picks the size; a receiver passes the complete block to CheckBlock.
 */
#include "transfer/xymodem/block.h"

#include "comm/crc_tables.h"
#include "comm/engine/rates.h"
#include "transfer/xymodem/xmodem_states.h"

#include <array>

namespace {

const std::array<uint16_t, 256>& crc16Table() {
    // Computed on the first call and kept for all later ones.
    static const std::array<uint16_t, 256> table = [] {
        std::array<uint16_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) t[i] = uint16_t(Crc16Entry(i, kCrc16Polynomial));
        return t;
    }();
    return table;
}

uint8_t checksumOf(const uint8_t* data, int count) {
    uint8_t sum = 0;
    for (int i = 0; i < count; ++i) sum = uint8_t(sum + data[i]);
    return sum;
}

} // namespace

uint16_t Crc16(const uint8_t* data, int count, uint16_t crc) {
    const auto& table = crc16Table();
    // The CRC's high byte, mixed with the data byte, picks the table entry; the low byte moves up.
    for (int i = 0; i < count; ++i) crc = uint16_t((crc << 8) ^ table[((crc >> 8) ^ data[i]) & 0xFF]);
    return crc;
}

bool UsesChecksum(const Session* s) { return s->protocol == kXModem; }

int16_t BlockLengthFor(const Session* s, int16_t dataBytes) {
    // With a three-byte header, 128 data bytes make 132 with a checksum and 133 with a CRC.
    return int16_t(kBlockHeaderBytes + dataBytes + (UsesChecksum(s) ? 1 : 2));
}

void SetBlockSize(Session* s, int16_t dataBytes) {
    s->dataBlockSize = dataBytes;
    s->blockLength = BlockLengthFor(s, dataBytes);
    s->blockHeaderLength = kBlockHeaderBytes;
}

int16_t BuildBlockHeader(Session* s, uint8_t* block) {
    // With 1500 bytes left the block takes 1024; the remaining 476 then go out in blocks of 128.
    if (IsBatchProtocol(s->protocol)) SetBlockSize(s, s->transferFileSize - s->filePosition >= 1024 ? 1024 : 128);
    block[0] = s->dataBlockSize == 1024 ? kStx : kSoh;
    block[1] = uint8_t(s->sendBlockNumber);
    // The complement lets the receiver verify the number: 1 is sent with 0xFE, and the two add up
    // to 0xFF.
    block[2] = uint8_t(~block[1]);
    // Wraps after 255 to 0, not to 1.
    s->sendBlockNumber = (s->sendBlockNumber + 1) % 256;
    return 0;
}

int16_t AppendBlockCheck(Session* s) {
    uint8_t* data = s->workBuffer + kBlockHeaderBytes;
    if (UsesChecksum(s)) {
        data[s->dataBlockSize] = checksumOf(data, s->dataBlockSize);
        return 0;
    }
    const uint16_t crc = Crc16(data, s->dataBlockSize);
    // High byte first: only in this order does a CRC run over data and check together come out as
    // 0, which CheckBlock relies on.
    data[s->dataBlockSize] = uint8_t(crc >> 8);
    data[s->dataBlockSize + 1] = uint8_t(crc);
    return 0;
}

int16_t CheckBlock(Session* s, const uint8_t* block) {
    if (uint8_t(block[1] + block[2]) != 0xFF) return kTextInvalidPacketNumber;
    const uint8_t* data = block + kBlockHeaderBytes;
    if (UsesChecksum(s)) return data[s->dataBlockSize] == checksumOf(data, s->dataBlockSize) ? 0 : kTextInvalidChecksum;
    // The two CRC bytes are included in the count, so an intact block leaves 0 and no comparison
    // is needed.
    return Crc16(data, s->dataBlockSize + 2) == 0 ? 0 : kTextInvalidCrc;
}

int16_t RestOfBlockWait(Session* s) { return int16_t(BlockTimeoutSeconds(s) + kRestOfBlockMargin); }
