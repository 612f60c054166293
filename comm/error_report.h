#pragma once
// The single error report: a severity (what to do), a class (what failed) and a detail code
// (a string number, or the driver's error word or code).

#include "common/session.h"
#include "platform/types.h"

#include <cstdint>

enum ErrorSeverity : int16_t {
    kSeverityRecord = -1, // record only
    kSeverityShow = -2, // show, the display decides
    kSeverityGiveUp = -3, // show, and give up
};

enum ErrorClass : int16_t {
    kClassCommError = -1, // the driver's error word
    kClassOpen = -2, // opening the port failed
    kClassWait = -3, // time-out, truncation
    kClassSetting = -4, // a setting cannot be applied
    kClassCarrier = -5, // carrier lost while waiting
    kClassOther = -6,
    kClassOther2 = -7,
    kClassCancelled = -8,
    kClassPrint = -9,
    kClassTransfer = -10,
};

// Answers of the report.
constexpr int16_t kGoOn = -1;
constexpr int16_t kGiveUp = -6;

// Texts of the program's string table used by the communications core.
enum ErrorText : int16_t {
    kTextErrorBits = 20000, // + bit number
    kTextReceiveParity = 20002,
    kTextRlsdTimeout = 20007,
    kTextUnsupportedMode = 20015, // also the base of the open errors: 20015 - code
    kTextUnsupportedBaud = 20027,
    kTextDataTruncation = 20033,
    kTextTimeout = 20034,
    kTextSequenceCancelled = 20112,
    kCodeCarrierLostInWait = 21067, // no text: showing it clears the field
};

// The longest text shown in a dialog's field.
constexpr int kDialogTextLength = 24;

// Records the pending error, shows it by its class and answers -1 go on, -6 give up or 0.
// dialog None: the status bar; else the text goes into control of dialog.
int16_t ReportError(Session* s, int16_t severity, int16_t errorClass, int16_t code, plat::Hwnd dialog,
                    unsigned control);
// Reports every error the driver has pending: -1 none or none fatal, -6 one was fatal.
int16_t CheckPortErrors(Session* s);
void ClearPendingError(Session* s);

// Lowest set bit of word, cleared, as its text number 20000 + bit; 0 when none is set.
int16_t NextErrorBit(uint16_t& word);
