#pragma once
// Session group 2: file-transfer state, with the function-key typing state among it.

#include "common/records/zmodem_options.h"

#include <cstdint>

struct SessionTransfer {
    int32_t transferClock;       // seconds since the transfer started; -1 when none
    int32_t estimatedSeconds;    // estimated seconds left; -1 when unknown
    int16_t transferFileHandle;  // the open transfer file; -1 when none
    int16_t blockLength;         // bytes one protocol block occupies on the line
    int32_t transferFileSize;    // bytes of the file being transferred
    char transferFileName[128];
    ZmodemOptions zmodemOptions;
    int16_t funcKeyActive;       // a function-key text is being typed to the port
    const char* funcKeyText;
    int16_t funcKeyPosition;
};
