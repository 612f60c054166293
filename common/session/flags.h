#pragma once
// Session fields: command and mode flags (0 or 1 unless said otherwise).

#include <cstdint>

struct SessionFlags {
    int16_t printRange; // 1 current screen, 2 selected text, 3 entire buffer
    int16_t printPending;
    int16_t commandBusy;
    int16_t online;
    int16_t scriptActive;
    int16_t scriptStarting;
    int16_t scriptStopRequested;
    int16_t bufferHasData;
    int16_t clipboardHasText;
    int16_t hasSelection;
    int16_t carrierWatch; // 255 when carrier loss is to be detected
    int16_t answerMode;
    int16_t transferActive;
    int16_t caretCreated; // the caret exists
    int16_t caretShown; // shown, or to be shown once enabled again
    int16_t caretDeferred; // showing was asked while caretEnabled was 0
    int16_t modemInitPending;
    int16_t batchDialActive;
    int16_t exitRequested;
    int16_t endSessionPending;
    int16_t dsrLightOn;
    int16_t skipExitDialog; // the trailing "Preferences" value: exit without asking
    int16_t firstRun; // no configuration file existed at start
    int16_t quitReceived; // a quit message arrived inside a wait: the program ends without asking
    int16_t nestedPumps; // messages being dispatched from inside a running command's wait
};
