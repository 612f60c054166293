#pragma once
// The steps of the XMODEM handler, one per state (or per group of states doing the same).

#include "common/session.h"

#include <cstdint>

// Receiver.
int16_t RxStart(Session* s);
int16_t RxSendHandshake(Session* s, uint8_t c);
int16_t RxFirstByte(Session* s);
int16_t RxRestOfBlock(Session* s);
int16_t RxWriteData(Session* s);
int16_t RxSendAck(Session* s);
int16_t RxNakAndReturn(Session* s);
int16_t RxEndOfTransfer(Session* s);
int16_t RxRestOfHeader(Session* s);
int16_t BetweenFiles(Session* s);
int16_t GDiscardInput(Session* s);

// Sender.
int16_t TxStart(Session* s);
int16_t TxStartChar(Session* s, int16_t timeout);
int16_t TxNextBlock(Session* s);
int16_t TxReadData(Session* s);
int16_t TxSendBlock(Session* s);
int16_t TxAnswer(Session* s);
int16_t TxSendEot(Session* s);
int16_t TxAckOfEot(Session* s);
int16_t TxNextFile(Session* s);
int16_t TxBuildHeader(Session* s);
int16_t TxSendHeader(Session* s);
int16_t TxAnswerEmptyHeader(Session* s);
int16_t TxGFlow(Session* s);
int16_t TxGEndOfBatch(Session* s);

// Both directions.
// What every transfer starts from: no abort or error, block 1, no retries, position 0, both
// queues empty, the protocol shown and the clock at zero. direction is the command's number
// (cmd::sendFile or cmd::receiveFile).
void BeginTransfer(Session* s, int16_t direction);
int16_t FailureEnd(Session* s);
int16_t CancelledByPeer(Session* s);
int16_t SuccessEnd(Session* s);
// The cancel sequence: eight CANs.
void SendCancels(Session* s);
// Closes the transfer file when it is open.
void CloseTransferFile(Session* s);
