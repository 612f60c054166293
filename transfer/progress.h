#pragma once
// What a running transfer shows: the fields of the transfer dialog, its outcome in the
// status bar, and the message boxes of file errors.

#include "common/session.h"

#include <cstdint>

// Fields of the transfer dialog.
enum TransferField : unsigned {
    kFieldEstimate = 55,
    kFieldLastError = 56,
    kFieldBytes = 57,
    kFieldFileSize = 58,
    kFieldProtocol = 61,
    kFieldRetries = 62,
    kFieldProgressBar = 63,
    kFieldFileName = 71,
    kFieldCps = 184,
};

constexpr int16_t kTextTransferSuccessful = 20087;
constexpr int16_t kTextTransferUnsuccessful = 20088;
constexpr int16_t kScriptResultTransferFailed = 31043;
constexpr int16_t kProtocolTextBase = 4010;

void ShowTransferText(Session* s, unsigned field, const char* text);
void ShowTransferNumber(Session* s, unsigned field, int32_t value);
// The protocol's name in "Transfer Protocol:".
void ShowProtocolText(Session* s);
// After a block: the bytes done, the time left, the throughput.
void ShowTransferProgress(Session* s, int32_t bytesDone);
// "File Transfer Successful" or "File Transfer Unsuccessful" in the status bar.
void PostTransferOutcome(Session* s, bool successful);
// A file error of a transfer: a message box owned by the terminal window.
void ShowFileError(Session* s, const char* text, const char* caption);
