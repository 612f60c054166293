#pragma once
// Session fields: scripts and the script recorder, the key texts being typed, and the
// session commands the online loop runs one after another.

#include <cstdint>

inline constexpr int kUnsentTypedBytes = 256;

struct SessionScripting {
    int16_t scriptRecording;
    int16_t recorderWord1;
    int16_t recorderWord2;
    char recorderFileName[128];
    int32_t scriptTimer; // seconds countdown; -1 when idle
    const char* keySource; // function-key or script-button text being typed
    uint16_t keySourcePosition;
    char pendingScript[14];
    int16_t sessionStarted;
    int16_t scriptResult;
    int16_t activeSessionCommand;
    int16_t nextSessionCommand;
    int16_t closePortAfterSession;
    int16_t scriptFromCommandLine;
    char commandLineScript[256]; // the "-s" name as given, not cut to pendingScript's size
    int16_t exitStatus; // the process exit status the quit message carries
    int16_t exitWithoutAsking; // close without the Exit dialog and without saving (a script's EXIT code)
    // Typed characters the port's transmit queue had no room for, sent before anything new.
    uint8_t unsentTyped[kUnsentTypedBytes];
    int16_t unsentTypedCount;
};
