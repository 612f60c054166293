#pragma once
// The CRC tables of the transfer protocols, built once at start-up as movable blocks.

#include "common/session.h"
#include "platform/types.h"

#include <cstdint>

constexpr uint16_t kCrc16Polynomial = 0x1021;
constexpr uint32_t kCrc32Polynomial = 0xEDB88320;

// A generator: the table entry for i and the polynomial.
using CrcGenerator = uint32_t (*)(uint32_t i, uint32_t polynomial);

// CRC-16, most significant bit first, of the single byte i with a zero register.
uint32_t Crc16Entry(uint32_t i, uint32_t polynomial);
// Reflected CRC-32 of i with a zero register, least significant bit first.
uint32_t Crc32Entry(uint32_t i, uint32_t polynomial);

// Allocates a block of 256 entries of entryBytes (2 or 4) filled by the generator.
plat::HGlobal BuildCrcTable(unsigned entryBytes, CrcGenerator generator, uint32_t polynomial);

// Builds crc16Table and crc32Table of the Session; false when memory ran out.
bool BuildCrcTables(Session* s);
void FreeCrcTables(Session* s);
