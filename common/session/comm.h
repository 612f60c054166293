#pragma once
// Session fields: the communications core, its buffers and the line's pacing.

#include "platform/types.h"

#include <cstdint>

struct SessionComm {
    plat::HGlobal savedPortSettings;
    uint8_t* workBuffer; // the first 16 KB buffer: received data, protocol working buffer
    int16_t abortRequested; // the abort latch
    int16_t commResult; // last driver result; detail code of the pending error
    int16_t commStatus; // status of the last port operation; class of the pending error
    int16_t errorSeverity; // severity of the pending error; the receive routine's outcome
    int16_t commId; // identifier of the open port; -1 when closed
    int16_t receivedCount; // characters stored so far by the receive routine
    int16_t carrierPresent; // 1 while a carrier is known to be present
    uint16_t commEvents; // event word last read from the driver
    int32_t timeoutCountdown; // seconds left of the running wait
    uint16_t* eventWordPointer; // the driver's event word; null when none
    uint8_t* modemStatusPointer; // the driver's modem-status byte; null when the port is closed
    char portName[5]; // "COM1" to "COM4"; empty when closed
    int16_t escapePressed;
    uint8_t* readBuffer; // the second 16 KB buffer: raw reads of the receive routine
    int32_t pacingLoopsPerUnit;
    int16_t echoReceived;
    int32_t windowsVersion; // the platform version, or 0 when the older driver is forced
    int16_t transmitDelay; // per-character transmit delay in pacing units
    int32_t carrierWatchDelay;
};
