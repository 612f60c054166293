#pragma once
// The ZMODEM options: five words kept in the Session, stored in the configuration file
// ("Session") and in every dialing-directory entry.

#include <cstddef>
#include <cstdint>
#include <span>

struct ZmodemOptions {
    int16_t autoDownload; // start a receive when a sender's request shows in the terminal
    int16_t crc32; // 0 = 16-bit, 1 = 32-bit CRCs
    int16_t resume; // resume interrupted transfers
    int16_t sendOption; // existing file at the receiver: 0 append, 1 overwrite, 2 skip
    int16_t receiveOverride; // 0 follow the sender, 1 append, 2 overwrite, 3 skip
};

inline constexpr size_t kZmodemOptionsBytes = 10;
static_assert(sizeof(ZmodemOptions) == kZmodemOptionsBytes);

void WriteZmodemOptions(const ZmodemOptions& options, std::span<uint8_t, kZmodemOptionsBytes> out);
ZmodemOptions ReadZmodemOptions(std::span<const uint8_t, kZmodemOptionsBytes> in);
