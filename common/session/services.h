#pragma once
// Session fields: services (trace, paste, selection, capture log, port queue sizes).

#include "platform/types.h"

#include <cstdint>

// A list of selection rectangles (the terminal's selection keeps two of them).
struct SelectionList;

struct SessionServices {
    // Trace.
    int16_t traceFile; // "TRACE.FLE"; -1 when not tracing
    int16_t traceMask; // record types written: 0x1F at start-up
    int16_t traceMaxData; // largest data part of one record: 256 at start-up
    int16_t lastCommOp; // the last port operation code, for the trace
    // Paste.
    plat::HGlobal pasteSource; // text being sent by Paste or Paste From; 0 when none
    uint32_t pasteLength; // the text's length, up to its first NUL
    uint32_t pastePosition;
    // Selection.
    int16_t selectionAnchor[2]; // x, y where the button went down
    int16_t selectionPoint[2]; // x, y of the latest mouse point
    SelectionList* selectionShown; // the list whose rectangles are inverted on the screen
    SelectionList* selectionSpare; // the list the next selection is built into
    plat::HGlobal selectionMemory[2]; // the memory of the two lists; 0 when no selection
    int16_t selecting; // 1 while the button is down
    int16_t selectionActive; // 1 from button-down until the selection is removed
    int32_t selectedChars; // selected cells (a tall window of wide lines holds more than 32767)
    // Capture log.
    int16_t logFile; // -1 when closed
    int16_t logOpen;
    int16_t logHeld; // writing suspended
    plat::HGlobal logBuffer; // 16384 bytes, allocated at open
    int16_t logFill; // bytes waiting in logBuffer
    // Port queues.
    uint16_t inQueueSize; // receive queue size asked of the serial driver (16384)
    uint16_t outQueueSize; // transmit queue size asked of the serial driver (16384)
    char scratchText[160]; // message-box text, port-name lookups
};
