#pragma once
// Session group 12: later fields.

#include "common/records/host_settings.h"
#include "common/records/kermit_options.h"
#include "platform/types.h"

#include <cstdint>

inline constexpr int kUnsentTypedBytes = 256;

struct SessionLater {
    int16_t scriptRecording;
    int16_t recorderWord1;
    int16_t recorderWord2;
    char recorderFileName[128];
    int16_t windowPlacement[4]; // x, y, width, height of the main window
    int16_t showState; // 1 normal, 2 minimised, 3 maximised
    int16_t saveOnExit;
    plat::HIcon idleIcon; // icon 2000
    plat::HIcon sessionIcon; // icon 2005
    plat::Hwnd nextClipboardViewer;
    int32_t scriptTimer; // seconds countdown; -1 when idle
    const char* keySource; // function-key or script-button text being typed
    uint16_t keySourcePosition;
    char pendingScript[14];
    int16_t escapePressed;
    int16_t sessionStarted;
    int16_t scriptResult;
    uint8_t* readBuffer; // the second 16 KB buffer: raw reads of the receive routine
    int16_t activeSessionCommand;
    int16_t nextSessionCommand;
    int16_t closePortAfterSession;
    int16_t monochromeLights;
    int32_t pacingLoopsPerUnit;
    int16_t modemXmitDelay; // "Xmit Delay", 0 to 9
    int16_t echoReceived;
    HostSettings hostSettings;
    int16_t quickHangup;
    int32_t windowsVersion; // the platform version, or 0 when the older driver is forced
    int16_t modemReserved; // stored with the modem settings; nothing reads it
    int16_t transmitDelay; // per-character transmit delay in pacing units
    int16_t scriptFromCommandLine;
    int32_t carrierWatchDelay;
    int32_t transferElapsed;
    KermitOptions kermitOptions;
    char Editor[128];
    int16_t InLFCR;
    int16_t AnswerCnt;
    int16_t CarrierType;
    int16_t UseAnsiScrSz;
    // Typed characters the port's transmit queue had no room for, sent before anything new.
    uint8_t unsentTyped[kUnsentTypedBytes];
    int16_t unsentTypedCount;
    int16_t quitReceived; // a quit message arrived inside a wait: the program ends without asking
    int16_t nestedPumps; // messages being dispatched from inside a running command's wait
};
