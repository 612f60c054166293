/*
 * Reports an error in three stages: ReportError stores it in the Session, DisplayError picks the
 * text and the answer from those fields, and ClearPendingError wipes them. Callers therefore get
 * the outcome from the return value, not from commStatus or commResult. CheckPortErrors feeds the
 * driver's pending errors through the same path until none is left.
 */
#include "comm/error_report.h"

#include "comm/comm_op.h"
#include "comm/port_trace.h"
#include "common/program_messages.h"
#include "kit/util/util_api.h"
#include "platform/dialog.h"
#include "platform/messages.h"
#include "platform/queue.h"
#include "platform/resources.h"

namespace {

// Where a text goes: the dialog's field (cut to 24 characters) or the status bar.
void ShowErrorText(Session* s, int16_t textNumber, plat::Hwnd dialog, unsigned control) {
    if (dialog != plat::Hwnd::None) {
        char text[kDialogTextLength + 1];
        plat::loadString(plat::kProgramInstance, uint16_t(textNumber), text, sizeof text);
        plat::setDlgItemText(dialog, control, text);
        return;
    }
    // Without a dialog or a status bar the text is dropped, but the caller's answer is unaffected.
    if (s->statusBar != plat::Hwnd::None)
        plat::sendMessage(s->statusBar, um::showString, 0,
                          plat::LParam(plat::makeLong(uint16_t(plat::kProgramInstance), uint16_t(textNumber))));
}

// The text of every set bit of the error word in commResult.
int16_t ShowCommErrorBits(Session* s, plat::Hwnd dialog, unsigned control) {
    // A copy, because NextErrorBit clears the bits it returns and commResult must stay whole.
    uint16_t word = uint16_t(s->commResult);
    // Bits come lowest first, so parity (bit 2) is met before bit 15. With parity checking on,
    // 0x8004 shows 20002, then 20015, and gives up; 0x8000 alone shows 20015 and goes on.
    int16_t stopAt = 0; // after a parity error, "Unsupported MODE" ends the report as fatal
    for (int16_t d = NextErrorBit(word); d != 0; d = NextErrorBit(word)) {
        // With parity checking off, a parity error ends the report at once, and higher bits are
        // not shown.
        if (d == kTextReceiveParity && s->portSettings.parityCheck == 0) return kGoOn;
        ShowErrorText(s, d, dialog, control);
        if (d == stopAt) return kGiveUp;
        if (d == kTextReceiveParity) stopAt = kTextUnsupportedMode;
        if (d == kTextRlsdTimeout && s->carrierWatch == 255) return kGiveUp;
    }
    return kGoOn;
}

int16_t DisplayError(Session* s, plat::Hwnd dialog, unsigned control) {
    switch (s->commStatus) {
    case kClassCommError: return ShowCommErrorBits(s, dialog, control);
    case kClassOpen: // the error box owned by the main window
        // The driver's code is subtracted, so -2 selects text 20017.
        ERRORBOX(s->mainWindow, plat::kProgramInstance, uint16_t(kTextUnsupportedMode - s->commResult));
        return kGiveUp;
    case kClassSetting: ShowErrorText(s, s->commResult, dialog, control); return kGiveUp;
    case kClassCancelled:
        ShowErrorText(s, s->commResult, dialog, control);
        // The abort request carries the cancellation, since this answer alone says go on.
        s->abortRequested = 1;
        return kGoOn;
    case kClassWait:
    case kClassCarrier:
    case kClassOther:
    case kClassOther2:
    case kClassPrint:
    case kClassTransfer: ShowErrorText(s, s->commResult, dialog, control); return kGoOn;
    default: return 0;
    }
}

} // namespace

int16_t NextErrorBit(uint16_t& word) {
    for (int16_t bit = 0; bit < 16; ++bit) {
        if (word & (1u << bit)) {
            word = uint16_t(word & ~(1u << bit));
            return int16_t(kTextErrorBits + bit);
        }
    }
    return 0;
}

void ClearPendingError(Session* s) {
    s->errorSeverity = 0;
    s->commStatus = 0;
    s->commResult = 0;
}

int16_t ReportError(Session* s, int16_t severity, int16_t errorClass, int16_t code, plat::Hwnd dialog,
                    unsigned control) {
    // Stored before tracing and display, because DisplayError reads the class and code from the
    // Session.
    s->errorSeverity = severity;
    s->commStatus = errorClass;
    s->commResult = code;
    TracePortEvent(s, TraceEvent::Error, 0, nullptr);
    int16_t answer = 0;
    switch (severity) {
    case kSeverityGiveUp:
        // The display's own answer is ignored: this severity gives up even for a class that would
        // go on.
        DisplayError(s, dialog, control);
        answer = kGiveUp;
        break;
    case kSeverityShow: answer = DisplayError(s, dialog, control); break;
    case kSeverityRecord: answer = kGoOn; break;
    default: break;
    }
    ClearPendingError(s);
    return answer;
}

int16_t CheckPortErrors(Session* s) {
    int16_t answer = kGoOn;
    // The status doubles as the error class, and commResult is passed by value before ReportError
    // clears it.
    while (const int16_t status = CommOp(OpErrors, s, nullptr, 0)) {
        const int16_t reported = ReportError(s, kSeverityShow, status, s->commResult, plat::Hwnd::None, 0);
        if (answer != kGiveUp) answer = reported; // a fatal error stays the answer
    }
    return answer;
}
