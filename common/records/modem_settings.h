#pragma once
// ModemSettings: the modem set-up kept in the Session and stored in the configuration
// file ("Modem", "ModemName", "ModemReset", "ModemInit").

#include <cstdint>

struct ModemSettings {
    int16_t modemKind; // 1 by default; 15 and 147 change hanging up and connecting
    int16_t toneDialing; // 1 tone ("DT"), 0 pulse ("DP")
    int16_t speakerVolume; // 0 off, 1 low, 2 medium, 3 high
    char dialPrefix[26]; // sent between the dial command and the number
    char userInit[64]; // the user's initialisation string; replaces the default when set
    char defaultInit[64]; // the chosen modem's initialisation string
    char modemName[64]; // the chosen modem's name
    char resetCommand[16]; // the chosen modem's reset command
};
