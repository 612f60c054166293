#pragma once
// Session fields: terminal emulation state (window geometry, screen buffer, interpreter,
// colours, scroll-back ring indexes, paint state).

#include "platform/types.h"

#include <cstdint>

struct ScrollbackEntry;
struct LineBlock;

inline constexpr int kMaxTerminalColumns = 240;
inline constexpr int kMaxScreenRows = 64;
inline constexpr int kEscapeBufferBytes = 40;
inline constexpr int kMaxCsiParameters = 16;

// A rectangle kept in the Session (plain data, so the record stays zero-initialisable).
struct TerminalRect {
    int left, top, right, bottom;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    plat::Rect rect() const { return plat::Rect{left, top, right, bottom}; }
};

// The cursor state saved by ESC 7 / CSI s and restored by ESC 8 / CSI u.
struct SavedCursorState {
    int16_t cursorRow;
    int16_t cursorColumn;
    int16_t shiftOut;
    int16_t designateTarget;
    int16_t charsets[4];
    uint8_t rendition[4]; // baseFore, baseBack, attributes, unused
    int16_t autoWrapMode;
    int16_t originMode;
};

struct SessionTerminal {
    // Window geometry.
    TerminalRect clientRect;
    TerminalRect textRect;
    TerminalRect marginRect;
    int16_t charWidth;
    int16_t lineHeight;
    int16_t visibleRows;
    int16_t visibleColumns;
    int16_t horzScrollMax;
    int16_t horzScrollPos;
    int16_t vertScrollMax;
    int16_t cursorRowHigh;
    int16_t paintRowHigh;
    int16_t viewBase;
    int16_t viewOffset;
    int16_t repaintPending;
    int16_t inPaint;
    plat::HDc paintDC;
    plat::HGdi terminalFont;

    // Screen buffer: bufferRows line records of lineRecordSize bytes, chained from firstLine.
    uint8_t* screenBufferMemory;
    int16_t firstLine; // record index of row 1
    int16_t lineRecordSize;
    int16_t bufferRows; // rows of the buffer as created (screenRows of the settings then)
    int16_t columns;
    int16_t scrollBottom;
    int16_t cursorRow;
    int16_t cursorColumn; // 1..columns; a pending VT100 wrap is lastColumnFlag, never columns + 1
    int16_t lastColumnFlag;
    int16_t autoWrapMode;
    int16_t marginTop;
    int16_t marginBottom;
    int16_t cursorInMargins;
    uint8_t foreIndex; // colour index and attribute bits written into new cells
    uint8_t backIndex;
    int16_t usedRows;
    int16_t scrolledSinceClear; // whole-screen scrolls since the screen was last cleared
    uint8_t rowDirty[kMaxScreenRows + 1]; // screen rows changed since they were last drawn
    int32_t drawnTopLine; // joined line number shown at window row 1 when last drawn
    int16_t outputContinues; // set by the receiver: more data already waits behind this block
    int16_t drawDeferred; // changes were left undrawn for the next frame (FLUSHDISPLAY draws them)
    uint32_t lastDrawTick; // tickCount when the changed rows were last drawn
    int32_t linesScrolledOff; // whole-screen scrolls ever: the joined number of screen row 0

    // Scroll-back: a ring of ringSlots entries over a chain of 4096-byte line blocks.
    ScrollbackEntry* scrollbackIndex;
    LineBlock* firstBlock;
    LineBlock* lastBlock;
    int16_t ringSlots; // bufferLines when the ring was created
    int16_t oldestIndex;
    int16_t writeIndex;
    int16_t readIndex;
    int16_t scrollbackCount;
    int16_t paintScratchSize;

    // Interpreter.
    int16_t inEscape;
    int16_t escapeLength;
    uint8_t escapeBuffer[kEscapeBufferBytes];
    int16_t escapeOverflowShown;
    uint8_t csiPrivateMarker;
    uint8_t csiIntermediate;
    int16_t csiParameterCount;
    int16_t csiParameters[kMaxCsiParameters];
    int16_t hashPending;
    int16_t shiftOut;
    int16_t designateTarget;
    int16_t charsets[4];
    int16_t originMode;
    uint8_t cursorKeyPrefix;
    int16_t caretEnabled;
    int16_t keypadMode;
    int16_t insertMode;
    int16_t newLineMode;
    int16_t reverseScreen; // DECSCNM: the whole screen drawn in reverse video
    int16_t intensity; // 8 normal, 0 bold
    uint8_t baseFore; // SGR colour 0..7 of the foreground, 8 = the default
    uint8_t baseBack; // SGR colour 0..7 of the background, 8 = the default
    uint8_t renditionFlags; // kRendition... bits
    uint8_t tabStops[kMaxTerminalColumns + 1];
    SavedCursorState savedCursor;

    // Colours and painting.
    plat::ColorRef textColor;
    plat::ColorRef backColor;
    int16_t paintRow;
    int16_t paintColumn;
    int16_t ownsPaintDC; // paintDC was taken for the block being shown
    int16_t fullRepaintPending; // the window shows nothing reliable: redraw every row
    int16_t shownVertScrollMax; // the vertical range the scroll bar was last given
    int32_t dirtyScrolledFrom; // first joined line that left the screen undrawn
    int16_t lastInternalError;
};
