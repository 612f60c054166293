#pragma once
// The states, frame types, characters and limits of ZMODEM.

#include "comm/engine/engine.h"

#include <cstdint>

enum ZmodemState : int16_t {
    kZTxSubpacket = 51,
    kZRxData = 44,
    kZRxStart = 200,
    kZRxSendInit = 202,
    kZTxSendRqinit = 203,
    kZRxWaitHeader = 205,
    kZTxStart = 207,
    kZRxSendPosition = 208,
    kZTxDataHeader = 209,
    kZTxWaitAck = 211,
    kZTxLook = 212, // then the next subpacket
    kZFinish = 214,
    kZTxSuccess = 215,
    kZTxSendEof = 216,
    kZTxWaitPosition = 217,
    kZTxWaitInit = 218,
    kZRxWaitData = 219,
    kZRxSendSkip = 220,
    kZTxWaitFin = 221,
    kZRxSuccess = 222,
    kZRxWaitEof = 227,
    kZTxFailure = 229,
    kZRxFailure = 230,
    kZTxSendFile = 233,
    kZTxSendRz = 234,
    kZTxLookThenData = 235, // then a ZDATA header
    kZRxAfterRequest = 237,
    kZRxCheckData = 238,
    kZTxWaitEofAnswer = 240,
};

// Frame types.
enum ZFrame : int16_t {
    kZRqinit = 0,
    kZRinit = 1,
    kZSinit = 2,
    kZAck = 3,
    kZFile = 4,
    kZSkip = 5,
    kZNak = 6,
    kZAbort = 7,
    kZFin = 8,
    kZRpos = 9,
    kZData = 10,
    kZEof = 11,
    kZFerr = 12,
    kZCrc = 13, // receiver: the CRC of the file's first bytes, asked for and answered
    kZChallenge = 14,
    kZCancel = 16,
    kZCommand = 18,
};

// What the header reader answers besides a frame type.
enum ZHeaderFault : int16_t {
    kZBadCrc = -1,
    kZTimeout = -2,
    kZPortGone = -3, // the line failed or the user cancelled
    kZBadHeader = -10,
};

enum ZChar : uint8_t {
    kZPad = '*',
    kZDle = 0x18,
    kZHex = 'B',
    kZBin16 = 'A',
    kZBin32 = 'C',
    kZXon = 0x11,
    kZXoff = 0x13,
};

// Frame ends of a data subpacket, and what the decoder answers for them.
enum ZFrameEnd : uint8_t {
    kZCrcE = 'h', // end of frame, a header follows
    kZCrcG = 'i', // frame goes on, no answer
    kZCrcQ = 'j', // frame goes on, ZACK expected
    kZCrcW = 'k', // end of frame, ZACK expected
};
constexpr int kZFrameEndBase = 256; // the decoder answers 256 + frame end
constexpr int kZDecodedCancel = 272;
constexpr int kZDecodedBad = -1;
constexpr int kZDecodedTimeout = -2;
constexpr int kZDecodedGone = -3;

// ZRINIT flags (ZF0).
constexpr uint8_t kZCanFullDuplex = 0x01;
constexpr uint8_t kZCanOverlap = 0x02;
constexpr uint8_t kZCanCrc32 = 0x20;
constexpr uint8_t kZEscapeControls = 0x40;
// ZFILE conversion (ZF0) and management (ZF1).
constexpr uint8_t kZConvBinary = 1;
constexpr uint8_t kZConvResume = 3;
constexpr uint8_t kZMgmtNewerLonger = 1;
constexpr uint8_t kZMgmtAppend = 3;
constexpr uint8_t kZMgmtReplace = 4;
constexpr uint8_t kZMgmtProtect = 7;
constexpr uint8_t kZMgmtMask = 0x1F;

// zManagement of the receiver.
enum ZManagement : int16_t { kManageNone = 0, kManageAppend = 1, kManageReplace = 2, kManageSkip = 3 };

enum ZText : int16_t {
    kZTextInvalidDataHeader = 20200,
    kZTextInvalidFileHeader = 20201,
    kZTextInvalidHeader = 20203,
    kZTextUnableToProcess = 20204,
    kZTextRemoteAbort = 20205,
    kZTextPositioning = 20206,
    kZTextOpenError = 20207,
};

constexpr int16_t kZRetryLimit = 15;
constexpr int kZLongestSubpacket = 8192; // what the receiver takes (sz -8 sends 8K)
constexpr int kZAttentionBytes = 32;
// Waits, in seconds. A wait the published protocol leaves open is bounded, so a far side
// that dies never holds the transfer: the sender asks again, the receiver repeats itself.
constexpr int16_t kZByteWait = 15; // each byte inside a header or subpacket
constexpr int16_t kZHexWait = 30;
constexpr int16_t kZTailWait = 5;
constexpr int16_t kZAnswerWait = 10;
constexpr int16_t kZDataWait = 10;
constexpr int16_t kZAfterRequestWait = 5;
// The sender keeps at most this many bytes beyond the receiver's last acknowledged position
// on the way, and asks for an acknowledgement every kZAckEvery bytes: after an error only
// that much has to be sent again.
constexpr int32_t kZWindow = 4096;
constexpr int32_t kZAckEvery = 1024;
