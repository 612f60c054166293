#pragma once
// The Kermit options (44 bytes in the Session), stored in the configuration file
// ("Kermit"), with the working sets derived from them.

#include <cstddef>
#include <cstdint>

struct KermitWorkingSet {
    int16_t maxPacket;
    int16_t kermitTimeout;
    int16_t padCount;
    uint8_t packetStart;
    uint8_t padChar;
    uint8_t endOfLine;
    uint8_t controlQuote;
    uint8_t eightBitQuote;
    uint8_t repeatPrefix;
};

struct KermitOptions {
    int16_t checkType; // check type asked for, 1..3
    int16_t checkInUse; // check type in force for the current packet
    int16_t padCount; // pad count announced
    int16_t maxPacket; // MAXL announced
    int16_t kermitTimeout; // TIME announced
    uint8_t wantEightBit; // 1 when eightBitQuote is not "N"
    uint8_t wantRepeat; // 1 when repeatPrefix is in 33..62 or 96..126
    uint8_t packetStart; // MARK
    uint8_t padChar;
    uint8_t endOfLine;
    uint8_t controlQuote;
    uint8_t eightBitQuote;
    uint8_t repeatPrefix;
    KermitWorkingSet localSet;
    KermitWorkingSet remoteSet; // replaced by the other side's Send-Init
    uint8_t reserved[2];
};

inline constexpr size_t kKermitOptionsBytes = 44;
static_assert(sizeof(KermitOptions) == kKermitOptionsBytes);
