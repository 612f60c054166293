#pragma once
// The line as ZMODEM uses it: an input buffer read ahead of the decoder, headers and data
// subpackets both ways, the cancel sequence and the attention string.

#include "common/session.h"
#include "transfer/zmodem/send_window.h"
#include "transfer/zmodem/zframe.h"

#include <chrono>
#include <cstdint>

// What one run keeps besides the Session: allocated by the start state, freed by the end.
struct ZLine {
    uint8_t input[16384];
    int begin = 0;
    int end = 0;
    uint8_t output[2 * 8192 + 64]; // one escaped subpacket
    ZEscaper escaper;
    bool lastHeaderCrc32 = false; // the last header read was a binary CRC-32 header
    uint8_t attention[33] = {};
    SendWindow window; // sender
    std::chrono::steady_clock::time_point nextPump; // sender: when the stream next lets messages in
    bool carrierAtStart = false;
};

// Starts the run's line: an empty input, the carrier as it is now.
void StartZLine(const Session* s);
void EndZLine();
ZLine& TheZLine();
// Drops what was read ahead.
void EmptyZInput();
// Bytes read ahead and not yet decoded.
int ZInputWaiting();

// The next byte from the line: 0..255, or kZDecodedTimeout (nothing within timeout
// seconds; 0 waits without a limit) or kZDecodedGone (the port failed, the user cancelled).
int ZReadByte(Session* s, int16_t timeout);
// The next data character: a byte, 256 + frame end, kZDecodedCancel, kZDecodedBad, or a
// fault of ZReadByte.
int ZDecodeByte(Session* s, int16_t timeout);

// Reads the next header into zHeaderBytes (and zHeaderPosition for the frames that carry
// one); answers its frame type, kZCancel, or a ZHeaderFault.
int16_t ReadZHeader(Session* s, int16_t timeout);
// Reads one data subpacket into the work buffer (zDataLength bytes): answers 256 + frame
// end when its CRC is right, kZDecodedCancel, kZDecodedBad (also for more than limit
// bytes), or a fault of ZReadByte.
int ReceiveZData(Session* s, int limit);

// Writes all of count bytes, waiting while the transmit queue is full; negative on failure.
int16_t ZWrite(Session* s, const uint8_t* data, int count);
// Sends a header of type with bytes ZP0..ZP3 (hex or binary as the type is sent).
int16_t SendZHeader(Session* s, uint8_t type, const uint8_t bytes[4]);
// Sends a header carrying the position filePosition - positionBase.
int16_t SendZPosition(Session* s, uint8_t type);
int16_t SendZData(Session* s, const uint8_t* data, int count, uint8_t frameEnd);
// Eight CANs.
int16_t SendZCancel(Session* s);
// The attention string the sender gave in its ZSINIT: 0xDD sends a break, 0xDE pauses.
void SendAttention(Session* s);
