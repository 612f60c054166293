#pragma once
// Session fields: identity and port control.

#include "platform/types.h"

#include <cstdint>

struct SessionIdentity {
    plat::HInstance instance; // module instance of the program: string and dialog lookups
    char directoryFileName[13]; // current dialing-directory file name
    char portSetupText[26]; // "COM1:19200,N,8,1": shown in pane 1 of the information bar
    uint8_t portSettingsBlock[25]; // the device control block handed to the serial driver
    plat::HGlobal crc16Table; // 256 CRC-16 values
    plat::HGlobal crc32Table; // 256 CRC-32 values
};
