/*
 * Runs the step that belongs to the session's current state and hands its result back to the
 * engine. The same dispatcher serves both directions and all four tables; a step changes the
 * course by setting currentState, otherwise the table row decides what follows. Several states
 * share one step where only their successor or their retry target differs.
 */
#include "platform/msgbox.h"
#include "transfer/xymodem/steps.h"
#include "transfer/xymodem/xmodem.h"
#include "transfer/xymodem/xmodem_states.h"

int16_t XmodemStep(Session* s) {
    // The flag is 1 until the far side has first answered. TxStartChar clears it, so the first
    // wait for a start character lasts 60 seconds and later ones 15.
    const bool handshake = s->estimateFromProgress == 1;
    switch (s->currentState) {
    case kRxStart: return RxStart(s);
    case kRxSendNak: return RxSendHandshake(s, kNak);
    case kRxSendC:
    case kRxSendCHeader: return RxSendHandshake(s, kCrcStart);
    case kRxSendG:
    case kRxSendGData: return RxSendHandshake(s, kGStart);
    case kRxFirstByte:
    case kRxFirstByteHeader: return RxFirstByte(s);
    case kRxRestOfBlock: return RxRestOfBlock(s);
    case kRxWriteData: return RxWriteData(s);
    case kRxSendAck:
    // These three send the same ACK but lead on differently in the batch table: to the C that asks
    // for data, to the next block, and to the step between files.
    case kRxSendAckBatch:
    case kRxAckEot: return RxSendAck(s);
    case kRxNakAndReturn: return RxNakAndReturn(s);
    case kRxEndOfTransfer: return RxEndOfTransfer(s);
    case kRxRestOfHeader: return RxRestOfHeader(s);
    case kBetweenFiles: return BetweenFiles(s);
    case kGDiscardInput: return GDiscardInput(s);
    case kTxStart: return TxStart(s);
    case kTxStartChar:
    case kTxStartCharData:
    case kTxStartCharEnd:
    case kTxStartCharEndG: return TxStartChar(s, handshake ? kHandshakeWait : kStartCharWait);
    case kTxGAfterHeader: return TxStartChar(s, kHandshakeWait);
    case kTxNextBlock: return TxNextBlock(s);
    case kTxReadData: return TxReadData(s);
    case kTxSendBlock: return TxSendBlock(s);
    case kTxAnswer: return TxAnswer(s);
    case kTxSendEot:
    case kTxSendEotAgain: return TxSendEot(s);
    case kTxAckOfEot:
    case kTxAckOfEotBatch: return TxAckOfEot(s);
    case kTxNextFile: return TxNextFile(s);
    case kTxBuildHeader:
    case kTxBuildEmptyHeader: return TxBuildHeader(s);
    case kTxSendHeader:
    case kTxSendEmptyHeader: return TxSendHeader(s);
    case kTxAnswerEmptyHeader: return TxAnswerEmptyHeader(s);
    case kTxGFlowWaiting:
    case kTxGFlow:
    case kTxGEndOfFile: return TxGFlow(s);
    case kTxGEndOfBatch: return TxGEndOfBatch(s);
    case kFailureEnd: return FailureEnd(s);
    case kCancelledByPeer: return CancelledByPeer(s);
    case kSuccessEnd: return SuccessEnd(s);
    case kEndState: s->transferClock = -1; return 0;
    // Each state of the enum has its case above. A new state needs one as well as its table rows,
    // or it ends up here, where currentState is left as it was.
    default:
        plat::messageBox(s->terminalWindow, "Bad State", "Modem Query", plat::mb::ok | plat::mb::iconInformation);
        return 0;
    }
}
