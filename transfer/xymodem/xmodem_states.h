#pragma once
// The states, characters and limits of the XMODEM family (XModem, XModem CRC, XModem 1K,
// YModem, YModem Batch, YModem G).

#include "comm/engine/engine.h"

#include <cstdint>

enum XmodemProtocol : int16_t {
    kXModem = 1,
    kXModemCrc = 2,
    kXModem1K = 3,
    kYModem = 4, // one file, announced by a header block 0
    kYModemBatch = 5,
    kYModemG = 6,
};

enum XmodemState : int16_t {
    kRxSendNak = 40,
    kRxFirstByte = 41,
    kRxWriteData = 42,
    kFailureEnd = 43,
    kRxRestOfBlock = 44,
    kRxEndOfTransfer = 45,
    kRxSendAck = 46,
    kRxSendC = 48,
    kTxStartChar = 49,
    kTxReadData = 50,
    kTxSendBlock = 51,
    kTxAnswer = 52,
    kTxSendEot = 53,
    kTxAckOfEot = 54,
    kTxNextBlock = 55,
    kTxStart = 56,
    kRxStart = 57,
    kCancelledByPeer = 58,
    kTxBuildHeader = 65,
    kTxAckOfEotBatch = 69,
    kTxStartCharData = 70,
    kRxSendCHeader = 71,
    kRxFirstByteHeader = 72,
    kRxRestOfHeader = 73,
    kRxAckEot = 74,
    kTxSendHeader = 77,
    kTxNextFile = 78,
    kBetweenFiles = 79,
    kTxAnswerEmptyHeader = 80,
    kTxBuildEmptyHeader = 81,
    kTxSendEmptyHeader = 82,
    kTxStartCharEnd = 83,
    kTxSendEotAgain = 84,
    kRxSendAckBatch = 85,
    kRxNakAndReturn = 86,
    kRxSendG = 87,
    kRxSendGData = 88,
    kGDiscardInput = 89,
    kTxGAfterHeader = 90,
    kTxGFlowWaiting = 92,
    kTxGEndOfBatch = 93,
    kTxStartCharEndG = 94,
    kTxGEndOfFile = 95,
    kSuccessEnd = 96,
    kTxGFlow = 97,
};

enum XmodemChar : uint8_t {
    kSoh = 0x01,
    kStx = 0x02,
    kEot = 0x04,
    kAck = 0x06,
    kNak = 0x15,
    kCan = 0x18,
    kCrcStart = 'C',
    kGStart = 'G',
    kPad = 0x1A,
};

enum XmodemText : int16_t {
    kTextInvalidCrc = 20080,
    kTextInvalidChecksum = 20081,
    kTextInvalidPacketNumber = 20082,
    kTextCharacterInvalid = 20084,
    kTextNakReceived = 20085,
    kTextInvalidData = 20086,
};

constexpr int16_t kRetryLimit = 15; // the 16th failure ends the transfer
constexpr int16_t kFirstByteWait = 10;
// The rest of a block is waited for as long as its bytes take on the line and this much
// more: a byte lost on the way costs seconds, not the half minute after which the sender
// has long sent the block again into the middle of the wait.
constexpr int16_t kRestOfBlockMargin = 2;
// Every wait of a sender is bounded, so a receiver that dies or loses its last ACK never
// holds the sender forever: a handshake wait, then the wait for each answer.
constexpr int16_t kHandshakeWait = 60;
constexpr int16_t kStartCharWait = 15;
constexpr int16_t kAnswerWait = 10;
constexpr int16_t kEmptyHeaderAnswerWait = 5;
constexpr int16_t kCanCount = 8;
constexpr int16_t kGQuietWait = 5; // a G stream has ended once the line is this long quiet
constexpr int16_t kDrainBytes = 1024;

inline bool IsBatchProtocol(int16_t protocol) { return protocol >= kYModem && protocol <= kYModemG; }
