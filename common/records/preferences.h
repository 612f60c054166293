#pragma once
// Preferences: fourteen words of options kept in the Session and stored in the
// configuration file ("Preferences", with a few fields that live elsewhere).

#include <cstddef>
#include <cstdint>

struct Preferences {
    int16_t redialCount; // times a failed call is redialled, 0..999
    int16_t timeoutSeconds; // seconds to wait for a connection, 15..120
    int16_t pauseSeconds; // seconds before redialling, 0..120
    int16_t breakSeconds; // length of a transmitted break
    int16_t unusedWord4;
    int16_t elapsedClock; // "&Elapsed Time Clock"
    int16_t returnFromIconic; // "Return From &Iconic"
    int16_t warningBeeps; // "&Warning Beeps"
    int16_t prompts; // "&Prompts"
    int16_t deletePartialFiles; // "Delete Partial &Files"
    int16_t quickInit; // "&Quick Initialization"
    int16_t CloseDTR; // closing the port drops DTR and RTS
    int16_t unusedWord12;
    int16_t logScreenLines; // the capture log records screen lines instead of raw data
};

inline constexpr size_t kPreferencesBytes = 28;
static_assert(sizeof(Preferences) == kPreferencesBytes);
