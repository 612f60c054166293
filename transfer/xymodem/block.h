#pragma once
// Blocks of the XMODEM family in the work buffer: SOH or STX, number, complement, data and
// a checksum (XModem) or CRC-16 (the others).

#include "common/session.h"

#include <cstdint>

constexpr int kBlockHeaderBytes = 3;

// CRC-16/XMODEM of count bytes, continuing from crc.
uint16_t Crc16(const uint8_t* data, int count, uint16_t crc = 0);
// The check the session's protocol uses: one checksum byte for XModem, else two CRC bytes.
bool UsesChecksum(const Session* s);
int16_t BlockLengthFor(const Session* s, int16_t dataBytes);
// Sets dataBlockSize and blockLength for a block of dataBytes.
void SetBlockSize(Session* s, int16_t dataBytes);

// Writes the three header bytes of the next data block and counts the block number on.
int16_t BuildBlockHeader(Session* s, uint8_t* block);
// Writes the checksum or CRC behind the data in the work buffer.
int16_t AppendBlockCheck(Session* s);
// 0 for a good block in the work buffer, else the text of its fault.
int16_t CheckBlock(Session* s, const uint8_t* block);
// Seconds to wait for the rest of the block whose first byte came.
int16_t RestOfBlockWait(Session* s);
