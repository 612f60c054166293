#pragma once
// The steps of the ZMODEM handler and the routines they share.

#include "common/session.h"

#include <cstdint>

// Receiver.
int16_t ZRxStart(Session* s);
int16_t ZRxSendInit(Session* s);
int16_t ZRxWaitHeader(Session* s);
int16_t ZRxSendPosition(Session* s);
int16_t ZRxWaitData(Session* s);
int16_t ZRxCheckData(Session* s);
int16_t ZRxData(Session* s);
int16_t ZRxAfterRequest(Session* s);
int16_t ZRxWaitEof(Session* s);
int16_t ZRxSendSkip(Session* s);
int16_t ZRxFinish(Session* s);
int16_t ZRxSuccess(Session* s);

// Sender.
int16_t ZTxStart(Session* s);
int16_t ZTxSendRz(Session* s);
int16_t ZTxSendRqinit(Session* s);
int16_t ZTxWaitInit(Session* s);
int16_t ZTxSendFile(Session* s);
int16_t ZTxWaitPosition(Session* s);
int16_t ZTxDataHeader(Session* s);
int16_t ZTxSubpacket(Session* s);
int16_t ZTxLook(Session* s);
int16_t ZTxWaitAck(Session* s);
int16_t ZTxSendEof(Session* s);
int16_t ZTxFinish(Session* s);
int16_t ZTxWaitFin(Session* s);
int16_t ZTxSuccess(Session* s);

// Both.
// Reports the fault (errorClass 0: nothing to report) in "Last Error:", empties the input
// and resumes at the row's parameter, or goes to the failure end after the 16th failure
// or a cancel.
int16_t ZmodemRetry(Session* s, int16_t errorClass, int16_t code);
// The same with one of the protocol's own texts.
int16_t ZmodemRetryText(Session* s, int16_t text);
// A fault shown in "Last Error:".
void ZReportText(Session* s, int16_t text);
int16_t ZFailureState(const Session* s);
int16_t ZFailureEnd(Session* s);
int16_t ZEndState(Session* s);
// The byte count shown after a block or a new position.
void ZProgress(Session* s);
