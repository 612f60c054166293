#pragma once
// The states, characters and limits of the ASCII send and receive tables.

#include <cstdint>

enum AsciiState : int16_t {
    kAsciiRxWrite = 42,
    kAsciiRxRead = 44,
    kAsciiTxRead = 50,
    kAsciiTxSend = 51,
    kAsciiRxFailureEnd = 58,
    kAsciiTxFailureEnd = 59,
    kAsciiRxStart = 60,
    kAsciiTxStart = 61,
    kAsciiTxEndOfFile = 62,
    kAsciiRxSuccessEnd = 63,
    kAsciiTxWaitForRoom = 64,
};

constexpr uint8_t kCtrlZ = 0x1A; // ends the transfer in either direction
constexpr uint8_t kXon = 0x11;
constexpr uint8_t kXoff = 0x13;

constexpr int16_t kSendBudget = 2048; // bytes the sender keeps in the transmit queue at most
constexpr int16_t kFirstSendBlock = 1024;
constexpr int16_t kReceiveBlock = 512;
constexpr int16_t kDiscardBytes = 16383;
constexpr int16_t kFlowXonXoff = 3; // the port setting whose far side holds us with XOFF
