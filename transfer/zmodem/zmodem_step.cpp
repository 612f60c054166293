/*
 * Hands the session's current state to the step that carries it out, for sending and receiving
 * alike, and returns that step's answer unchanged. It keeps nothing itself: the direction matters
 * only for kZFinish, which both tables use, and for choosing a failure state.
 */
#include "platform/msgbox.h"
#include "transfer/xymodem/xmodem.h"
#include "transfer/zmodem/zmodem.h"
#include "transfer/zmodem/zmodem_states.h"
#include "transfer/zmodem/zsteps.h"

int16_t ZmodemStep(Session* s) {
    const bool sending = s->transferDirection == 1546;
    switch (s->currentState) {
    case kZRxStart: return ZRxStart(s);
    case kZRxSendInit: return ZRxSendInit(s);
    case kZRxWaitHeader: return ZRxWaitHeader(s);
    case kZRxSendPosition: return ZRxSendPosition(s);
    case kZRxWaitData: return ZRxWaitData(s);
    case kZRxCheckData: return ZRxCheckData(s);
    case kZRxData: return ZRxData(s);
    case kZRxAfterRequest: return ZRxAfterRequest(s);
    case kZRxWaitEof: return ZRxWaitEof(s);
    case kZRxSendSkip: return ZRxSendSkip(s);
    case kZRxSuccess: return ZRxSuccess(s);
    case kZTxStart: return ZTxStart(s);
    case kZTxSendRz: return ZTxSendRz(s);
    case kZTxSendRqinit: return ZTxSendRqinit(s);
    // One step serves both waits. The rows differ in the retry: the first repeats ZRQINIT, the
    // second the ZEOF.
    case kZTxWaitInit:
    case kZTxWaitEofAnswer: return ZTxWaitInit(s);
    case kZTxSendFile: return ZTxSendFile(s);
    case kZTxWaitPosition: return ZTxWaitPosition(s);
    case kZTxDataHeader: return ZTxDataHeader(s);
    case kZTxSubpacket: return ZTxSubpacket(s);
    // The same look at the line, but its rows lead on to the next subpacket or to a new ZDATA
    // header.
    case kZTxLook:
    case kZTxLookThenData: return ZTxLook(s);
    case kZTxWaitAck: return ZTxWaitAck(s);
    case kZTxSendEof: return ZTxSendEof(s);
    case kZFinish: return sending ? ZTxFinish(s) : ZRxFinish(s);
    case kZTxWaitFin: return ZTxWaitFin(s);
    case kZTxSuccess: return ZTxSuccess(s);
    case kZTxFailure:
    case kZRxFailure: return ZFailureEnd(s);
    case kEndState: return ZEndState(s);
    default:
        // An unknown state is shown and then sent to the failure state, so the far side is still
        // cancelled and the file closed.
        plat::messageBox(s->terminalWindow, "Bad State", "ZMODEM", plat::mb::ok | plat::mb::iconInformation);
        return GoTo(s, sending ? kZTxFailure : kZRxFailure);
    }
}
