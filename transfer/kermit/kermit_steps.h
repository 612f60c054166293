#pragma once
// The steps of the Kermit handler, and what they share.

#include "common/session.h"
#include "transfer/kermit/kermit_run.h"

#include <cstdint>

// Receiver.
int16_t KermitRxStart(Session* s);
int16_t KermitRxWaitSendInit(Session* s);
int16_t KermitRxAckSendInit(Session* s);
int16_t KermitRxWaitFile(Session* s);
int16_t KermitRxAckFile(Session* s);
int16_t KermitRxWaitData(Session* s);
int16_t KermitRxAck(Session* s); // an empty acknowledgement: of data, end of file, break
int16_t KermitRxNak(Session* s);

// Sender.
int16_t KermitTxStart(Session* s);
int16_t KermitTxSendInit(Session* s);
int16_t KermitTxWaitSendInit(Session* s);
int16_t KermitTxNextFile(Session* s);
int16_t KermitTxSendData(Session* s);
int16_t KermitTxSendBreak(Session* s);
int16_t KermitTxWaitAck(Session* s); // of the file, data, end-of-file or break packet
int16_t KermitTxResend(Session* s);

// Both directions.
// What a run starts from: no abort, sequence 0, the one-character check, the options' link.
void BeginKermitRun(Session* s, int16_t direction);
// The retry-or-fail step: reports the fault (errorClass 0: nothing to report), and
// resumes at the row's parameter, or goes to the failure end after the 16th failure or a
// cancel.
int16_t KermitRetry(Session* s, int16_t errorClass, int16_t code);
// The retry of a failed packet read.
int16_t RetryRead(Session* s, int16_t result);
// An "E" packet came: its text in "Last Error:", then the failure end.
int16_t PeerFailed(Session* s, KermitRun& r);
int16_t KermitFailureEnd(Session* s);
int16_t KermitDoneEnd(Session* s);
int16_t KermitEndOfRun(Session* s);
int16_t KermitJump(Session* s, int16_t state);
int16_t FailureState(const Session* s);
// Characters a data field may hold in a packet to the other side.
size_t DataRoom(const Session* s, const KermitRun& r);
