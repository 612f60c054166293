/*
 * Sends commands, drains replies and turns a failed step into another try or a give-up state. The
 * functions that end a step answer codes for the table engine, and ModemRetry also moves
 * currentState, so a handler can hand their result straight on. A connection marks the carrier and
 * may bring the port to the modem's speed.
 */
#include "modem/modem_steps.h"

#include "comm/comm_op.h"
#include "comm/engine/engine.h"
#include "comm/error_report.h"
#include "comm/lamps.h"
#include "comm/port_lines.h"
#include "comm/receive.h"
#include "comm/speed_table.h"
#include "modem/connect_speed.h"
#include "modem/reply_reader.h"
#include "platform/comm.h"

#include <cstring>

namespace {
constexpr int16_t kDiscardLimit = 128;
constexpr int16_t kRetryBudget = 3;
} // namespace

int16_t SendModemText(Session* s, const char* text) {
    return CommOp(OpWrite, s, reinterpret_cast<uint8_t*>(const_cast<char*>(text)), int16_t(std::strlen(text)));
}

void DiscardReplies(Session* s, int16_t seconds) {
    uint8_t discarded[2 * kDiscardLimit + 1];
    ReceiveWithTimeout(s, discarded, kDiscardLimit, 0, seconds);
    ClearPendingError(s);
}

void FlashReceiveLamp(Session* s) {
    SetLamp(s, Lamp::RD, true);
    SetLamp(s, Lamp::RD, false);
}

// Failures 1 to 3 of a run go back to stateParameter; the fourth makes the count 4, exceeds the
// budget and answers kFailState. The flush comes before the new try, so a late reply to the failed
// command is not read as the reply to the repeated one.
int16_t ModemRetry(Session* s, int16_t errorClass, int16_t code, plat::Hwnd dialog, unsigned control) {
    if (errorClass != 0) ReportError(s, kSeverityShow, errorClass, code, dialog, control);
    FlushModemLine(s);
    ++s->modemRetryCount;
    if (s->modemRetryCount > kRetryBudget || s->stateParameter == 0) return kFailState;
    s->currentState = s->stateParameter;
    return kStepRetry;
}

int16_t RetryAfterWrite(Session* s, plat::Hwnd dialog, unsigned control) {
    return ModemRetry(s, s->commStatus, s->commResult, dialog, control);
}

int16_t AdoptConnectSpeed(Session* s, int16_t speedCode) {
    if (s->CarrierType == 0) { // every connection brings the carrier, whatever its speed
        s->carrierPresent = 1;
        SetLamp(s, Lamp::CD, true);
    }
    if (speedCode > kLastPortSpeedCode) return kEndState;
    if (speedCode == s->portSettings.SpeedCode || s->portSettings.lockBaudRate) return kEndState;
    const uint16_t value = BaudValue(s, &s->portSettings, 0, speedCode);
    if (value != 0) {
        SetLineSpeed(s, value);
        SetLamp(s, Lamp::HS, true);
    }
    return kEndState;
}

int16_t SetLineSpeed(Session* s, uint16_t speedValue) {
    // The block holds the speed low byte first: 9600 (0x2580) is stored as 0x80, then 0x25.
    s->portSettingsBlock[plat::dcb::baudRate] = uint8_t(speedValue);
    s->portSettingsBlock[plat::dcb::baudRate + 1] = uint8_t(speedValue >> 8);
    CommOp(OpApply, s, nullptr, 0);
    return 0;
}
