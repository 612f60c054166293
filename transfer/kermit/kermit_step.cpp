/*
 * Runs one step of the conversation for each call: currentState picks the step function, and its
 * result goes back to the caller unchanged. States with the same work share a function, and both
 * directions share the ends.
 */
#include "platform/msgbox.h"
#include "transfer/kermit/kermit.h"
#include "transfer/kermit/kermit_states.h"
#include "transfer/kermit/kermit_steps.h"

int16_t KermitStep(Session* s) {
    switch (s->currentState) {
    case kRxStart: return KermitRxStart(s);
    case kRxWaitSendInit: return KermitRxWaitSendInit(s);
    case kRxAckSendInit: return KermitRxAckSendInit(s);
    case kRxWaitFile: return KermitRxWaitFile(s);
    case kRxAckFile: return KermitRxAckFile(s);
    case kRxWaitData: return KermitRxWaitData(s);
    // One step serves all three, but the states stay apart because their rows lead to different
    // places: more data, the next file, or the end of the run.
    case kRxAckData:
    case kRxAckEof:
    case kRxAckBreak: return KermitRxAck(s);
    case kRxNakSendInit:
    case kRxNakFile:
    case kRxNakData: return KermitRxNak(s);
    case kTxStart: return KermitTxStart(s);
    case kTxSendInit: return KermitTxSendInit(s);
    case kTxWaitSendInit: return KermitTxWaitSendInit(s);
    case kTxNextFile: return KermitTxNextFile(s);
    case kTxSendData: return KermitTxSendData(s);
    case kTxSendBreak: return KermitTxSendBreak(s);
    case kTxWaitFile:
    case kTxWaitData:
    case kTxWaitEof:
    case kTxWaitBreak: return KermitTxWaitAck(s);
    case kTxResendFile:
    case kTxResendData:
    case kTxResendEof: return KermitTxResend(s);
    case kRxDone:
    case kTxDone: return KermitDoneEnd(s);
    case kRxFailureEnd:
    case kTxFailureEnd: return KermitFailureEnd(s);
    case kEndState: return KermitEndOfRun(s);
    // An unknown state is shown to the user, then the run takes the failure end of its direction.
    default:
        plat::messageBox(s->terminalWindow, "Bad State", "Kermit", plat::mb::ok | plat::mb::iconInformation);
        return KermitJump(s, FailureState(s));
    }
}
