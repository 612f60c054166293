// ModemStateHandler: one step of a modem conversation per call, chosen by currentState.

#include "comm/comm_op.h"
#include "comm/error_report.h"
#include "comm/lamps.h"
#include "comm/pacing.h"
#include "comm/receive.h"
#include "modem/modem_commands.h"
#include "modem/modem_replies.h"
#include "modem/modem_states.h"
#include "modem/modem_steps.h"
#include "modem/modem_tables.h"
#include "modem/reply_reader.h"
#include "modem/wait_deadline.h"
#include "platform/msgbox.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int16_t kOkLimit = 40;
constexpr int16_t kConnectLimit = 32;
constexpr int16_t kCommandSeconds = 8; // OK after a reset, mode or initialisation command
constexpr int16_t kDialSeconds = 180; // the longest wait for the dial's result
constexpr unsigned kLastErrorField = 56;

// The echoReceived setting as startState found it. endState puts it back, so a conversation has to
// leave through kEndState or kFailState, and this one variable serves one conversation at a time.
int16_t g_savedEcho = 0;
// The dial's result is awaited 180 seconds in all, however many rings and other replies
// come before it.
WaitDeadline g_dialDeadline(kDialSeconds);

// Only a positive count means that the word came; zero and negative counts are treated alike.
bool gotOk(int16_t count) { return count > 0; }

int16_t waitForOk(Session* s, int16_t seconds) { return WaitForWord(s, s->workBuffer, kOkLimit, seconds, "OK", true); }

// Sends text after flushing; a failed write retries the step.
int16_t sendCommand(Session* s, const char* text) {
    FlushModemLine(s);
    // The lamp stays lit beyond this step; commandReply puts it out when it starts to wait.
    SetLamp(s, Lamp::SD, true);
    const int16_t written = SendModemText(s, text);
    return written < 0 ? RetryAfterWrite(s) : written;
}

int16_t startState(Session* s) {
    s->modemRetryCount = 0;
    if (s->CarrierType == 0) s->carrierWatch = 0;
    // The transmit delay is meant for modem commands only: endState sets it back to 0 before the
    // session's own data flows.
    s->transmitDelay = s->modemXmitDelay;
    // Must be saved before the next line clears it, or endState would restore 0.
    g_savedEcho = s->echoReceived;
    s->echoReceived = 0;
    return 0;
}

int16_t endState(Session* s, bool failed) {
    SetLamp(s, Lamp::RD, false);
    SetLamp(s, Lamp::SD, false);
    // Only a failure flushes. After a connection, what follows the modem's reply may already be
    // data from the other side.
    if (failed) FlushModemLine(s);
    s->transmitDelay = 0;
    s->echoReceived = g_savedEcho;
    return failed ? kStepFatal : kStepCompleted;
}

int16_t sendReset(Session* s) {
    FlushModemLine(s);
    CheckPortErrors(s);
    char command[kModemCommandSize];
    BuildResetCommand(s, command);
    const int16_t written = SendModemText(s, command);
    return written < 0 ? RetryAfterWrite(s) : written;
}

// OK after "ATQ0E1V1" or the initialisation command; without it the step is retried.
int16_t commandReply(Session* s) {
    SetLamp(s, Lamp::SD, false);
    const int16_t count = waitForOk(s, kCommandSeconds);
    if (!gotOk(count)) return ModemRetry(s, kClassCarrier, 20036, plat::Hwnd::None, 0);
    FlashReceiveLamp(s);
    return count;
}

int16_t sendInit(Session* s) {
    SetLamp(s, Lamp::RD, false);
    FlushModemLine(s);
    SetLamp(s, Lamp::SD, true);
    // The command is built in workBuffer, which must therefore hold kModemCommandSize bytes; the
    // reply last read into it is lost.
    char* command = reinterpret_cast<char*>(s->workBuffer);
    BuildInitCommand(s, command, &s->modemSettings, true);
    const int16_t written = SendModemText(s, command);
    return written < 0 ? RetryAfterWrite(s) : written;
}

int16_t sendDial(Session* s) {
    s->estimateFromProgress = 0;
    FlushModemLine(s);
    SetLamp(s, Lamp::RD, false);
    // A late reply to an earlier command would otherwise be read by dialReply as the result of
    // this dial.
    DiscardReplies(s, 1);
    SetLamp(s, Lamp::SD, true);
    char command[kModemCommandSize];
    // Tone dialing with prefix "9," and number "5551234" sends "ATDT9,5551234". Prefix and number
    // are cut to 25 characters each, so the command has at most 55 with its carriage return and
    // fits the buffer.
    std::snprintf(command, sizeof command, "AT%s%.25s%.25s\r", s->modemSettings.toneDialing ? "DT" : "DP",
                  s->modemSettings.dialPrefix, s->currentEntry.phoneNumber);
    const int16_t written = SendModemText(s, command);
    // A dial that cannot be written is reported with the give-up severity, not passed to
    // RetryAfterWrite as the reset and init commands are.
    if (written < 0)
        return ReportError(s, kSeverityGiveUp, s->commStatus, s->commResult, s->progressDialog, kLastErrorField);
    s->estimatedSeconds = s->preferences.timeoutSeconds;
    // Each dial starts the clock anew. dialReply can run several times against this one deadline,
    // because ClassifyResponse sends it back to the same state after a reply such as "RINGING".
    g_dialDeadline = WaitDeadline(kDialSeconds);
    return written;
}

// A connection: the carrier is watched again after a delay, the port follows the speed.
int16_t connected(Session* s, int16_t speedCode) {
    if (s->CarrierType == 0) s->carrierWatch = 0;
    s->carrierWatchDelay = 5;
    SetLamp(s, Lamp::RD, true);
    AdoptConnectSpeed(s, speedCode);
    SetLamp(s, Lamp::RD, false);
    EndConnectReply();
    // The step chooses its successor itself: currentState is set first, then kStepJump is
    // answered.
    s->currentState = kEndState;
    return kStepJump;
}

int16_t dialReply(Session* s) {
    SetLamp(s, Lamp::SD, false);
    s->carrierPresent = 0;
    // A reply that arrives after 170 seconds leaves the next call about 10 to wait. Once the time
    // is used up, TimeOutWait supplies the code in place of another read.
    const int16_t code = g_dialDeadline.expired()
        ? TimeOutWait(s)
        : WaitForConnect(s, s->workBuffer, kConnectLimit, g_dialDeadline.secondsLeft());
    // A positive code is a connection. 0 hands the text in workBuffer to ClassifyResponse, which
    // stays in this state or fails the dial. A negative code is a time-out or an error and ends in
    // kFailState below.
    if (code > 0) return connected(s, code);
    if (code == 0) return ClassifyResponse(s, reinterpret_cast<const char*>(s->workBuffer), kDialReply);
    // A time-out is reported without the progress dialog and also requests an abort; other errors
    // appear in the dialog's last-error field and leave abortRequested alone.
    if (s->commResult == kTextTimeout) {
        ReportError(s, kSeverityGiveUp, s->commStatus, s->commResult, plat::Hwnd::None, 0);
        s->abortRequested = 1;
    } else {
        ReportError(s, kSeverityGiveUp, s->commStatus, s->commResult, s->progressDialog, kLastErrorField);
    }
    s->currentState = kFailState;
    return kStepJump;
}

int16_t sendAnswer(Session* s) {
    FlushModemLine(s);
    char command[24];
    // Register S0 holds the number of rings after which the modem answers by itself, so an
    // AnswerCnt of 2 sends "ATS0=2".
    std::snprintf(command, sizeof command, "ATS0=%d\r", s->AnswerCnt);
    const int16_t written = SendModemText(s, command);
    return written < 0 ? RetryAfterWrite(s, s->progressDialog, kLastErrorField) : written;
}

// The echo of "ATS0=n", read through the look-ahead so that a reply right behind it stays
// for the answer wait.
int16_t answerEcho(Session* s) {
    uint8_t echo[25 + 1];
    const int16_t count = ReadResponseLine(s, echo, 25, 5);
    if (count > 0) return count;
    // A missing echo is shown but does not stop the conversation: the step still answers 0.
    ReportError(s, kSeverityShow, s->commStatus, s->commResult, plat::Hwnd::None, 0);
    return 0;
}

int16_t answerWait(Session* s) {
    SetLamp(s, Lamp::AA, true);
    if (s->CarrierType == 0) s->carrierWatch = 0;
    // A call may come at any time, so this wait has no limit, unlike the dial's.
    const int16_t code = WaitForConnect(s, s->workBuffer, kConnectLimit, kNoTimeLimit);
    if (code > 0) return connected(s, code);
    if (code == 0) return ClassifyResponse(s, reinterpret_cast<const char*>(s->workBuffer), kAnswerWait);
    const bool timedOut = s->commResult == kTextTimeout;
    ReportError(s, kSeverityGiveUp, s->commStatus, s->commResult, timedOut ? plat::Hwnd::None : s->progressDialog,
                kLastErrorField);
    if (timedOut) s->abortRequested = 1;
    // Leaves through kAnswerOff, not kFailState: the modem is still set to answer by itself and
    // must first be sent "ATS0=0".
    s->currentState = kAnswerOff;
    return kStepJump;
}

int16_t answerOff(Session* s) {
    FlushModemLine(s);
    if (SendModemText(s, "ATS0=0\r") < 0) return RetryAfterWrite(s);
    // The answer wait may have ended by setting abortRequested. It is lifted while the modem's
    // reply is read and put back afterwards, so the abort is not lost to later steps.
    const int16_t latched = s->abortRequested;
    s->abortRequested = 0;
    uint8_t reply[2 * 10 + 1];
    if (ReceiveWithTimeout(s, reply, 10, '\r', 5) <= 0)
        ReportError(s, kSeverityShow, s->commStatus, s->commResult, plat::Hwnd::None, 0);
    s->abortRequested = latched;
    SetLamp(s, Lamp::AA, false);
    return 0;
}

int16_t sendEscape(Session* s) {
    FlushModemLine(s);
    // A modem takes "+++" as its escape only with a pause on both sides and no carriage return;
    // otherwise it passes the characters on as data.
    WaitTicks(s, 1);
    SendModemText(s, "+++");
    WaitTicks(s, 1);
    return 0;
}

int16_t sendHangup(Session* s) {
    DiscardReplies(s, 1);
    FlushModemLine(s);
    if (SendModemText(s, "ATH\r") >= 0) return 0;
    // A failed write jumps back to this same state. Starting from a count of 0 that gives four
    // repeats, five attempts in all, before the conversation ends through kEndState, not as a
    // failure.
    if (s->modemRetryCount <= 3) {
        ++s->modemRetryCount;
        s->currentState = kHangupSent;
    } else {
        s->currentState = kEndState;
    }
    return kStepJump;
}

int16_t hangupReply(Session* s) {
    if (!gotOk(waitForOk(s, 5))) return ModemRetry(s, s->commStatus, s->commResult, plat::Hwnd::None, 0);
    // For CarrierType 0 the OK to "ATH" is taken as the end of the carrier; for other types the
    // flag and the lamp are left untouched.
    if (s->CarrierType == 0) {
        s->carrierPresent = 0;
        SetLamp(s, Lamp::CD, false);
    }
    return 0;
}

int16_t stopDialReply(Session* s) {
    // The result is not looked at: the wait of up to 3 seconds gives the modem time to report the
    // broken-off dial, and the flush drops what remains.
    WaitForWord(s, s->workBuffer, kOkLimit, 3, "", true);
    FlushModemLine(s);
    return 0;
}

int16_t badState(Session* s) {
    plat::messageBox(s->mainWindow, "Bad State", "Modem Query", plat::mb::ok | plat::mb::iconInformation);
    return kStepFatal;
}

} // namespace

// The Sent states write a command and the Reply states read its answer. A step that is done
// answers 0 or a positive count, one that has set currentState itself answers kStepJump, and
// endState answers the final result.
int16_t ModemStateHandler(Session* s) {
    switch (s->currentState) {
    case kStartState: return startState(s);
    case kResetSent: return sendReset(s);
    case kResetReply: // OK after the reset, whatever arrives
        SetLamp(s, Lamp::SD, false);
        waitForOk(s, kCommandSeconds);
        FlashReceiveLamp(s);
        return 0;
    case kModeSent: return sendCommand(s, "ATQ0E1V1\r");
    case kModeReply: return commandReply(s);
    case kInitSent: return sendInit(s);
    case kInitReply: return commandReply(s);
    case kDialSent: return sendDial(s);
    case kDialReply: return dialReply(s);
    case kAnswerSent: return sendAnswer(s);
    case kAnswerEcho: return answerEcho(s);
    case kAnswerWait: return answerWait(s);
    case kAnswerOff: return answerOff(s);
    case kEscapeSent: return sendEscape(s);
    // A modem already in command mode may give no OK to "+++", so a missing one is not a failure.
    case kEscapeReply: waitForOk(s, 2); return 0;
    case kHangupSent: return sendHangup(s);
    case kHangupReply: return hangupReply(s);
    case kStopDialSent:
        // A modem that is still dialing breaks off the call when it receives a character, so a
        // bare carriage return is enough.
        FlushModemLine(s);
        SendModemText(s, "\r");
        return 0;
    case kStopDialReply: return stopDialReply(s);
    case kEndState: return endState(s, false);
    case kFailState: return endState(s, true);
    default: return badState(s);
    }
}
