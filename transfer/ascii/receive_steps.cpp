// The ASCII receiver: what the line brings, written to the file as it comes, until a
// Ctrl-Z (which is written too), the preference's time of silence, or Cancel.

#include "transfer/ascii/ascii_steps.h"

#include "app/command_numbers.h"
#include "comm/engine/rates.h"
#include "comm/error_report.h"
#include "comm/lamps.h"
#include "comm/receive.h"
#include "platform/files.h"
#include "transfer/ascii/ascii_states.h"
#include "transfer/progress.h"
#include "transfer/xymodem/steps.h"
#include "transfer/xymodem/xmodem.h"

#include <cstring>

namespace {

// Nothing to write counts as success, so a silence without data is no file error. A short write
// fails just as an error does, and the user is told here.
bool writeBytes(Session* s, int32_t count) {
    if (count <= 0) return true;
    if (plat::lwrite(s->transferFile, s->workBuffer, uint32_t(count)) == count) return true;
    ShowFileError(s, "File Processing Error", "ASCII");
    return false;
}

int16_t start(Session* s) {
    s->abortRequested = 0;
    s->errorSeverity = 0;
    s->transferDirection = int16_t(cmd::receiveFile);
    ShowProtocolText(s);
    s->filePosition = 0;
    s->blockLength = 1; // the first byte is waited for without a time limit
    s->dataBlockSize = 0;
    // Success is assumed from the start; only the failure end clears it, so the success end need
    // not set it.
    s->transferOk = 1;
    s->transferClock = 0;
    s->transferElapsed = 0;
    s->estimatedSeconds = -1;
    s->asciiTimeout = kNoTimeLimit;
    if (!s->workBuffer || s->transferFile < 0) return GoTo(s, kAsciiRxFailureEnd);
    return 0;
}

// Only an exact Ctrl-Z ends the receive (the wait's terminator also stops at 0x9A).
int32_t lengthUpToCtrlZ(const Session* s, int32_t count) {
    const void* ctrlZ = std::memchr(s->workBuffer, kCtrlZ, size_t(count));
    // A Ctrl-Z at index 4 gives 5: the mark itself is kept, and what arrived behind it is dropped.
    return ctrlZ ? int32_t(static_cast<const uint8_t*>(ctrlZ) - s->workBuffer + 1) : count;
}

// Counts the bytes on arrival, before they are written, so the display can run ahead of the file.
void countReceived(Session* s, int32_t count) {
    s->filePosition += count;
    ShowTransferNumber(s, kFieldBytes, s->filePosition);
    ShowCharsPerSecond(s, s->filePosition);
}

// Sorts the outcome of one wait: failure or silence ends the receive here, while a full block, a
// Ctrl-Z or a truncated read goes on to the write state.
int16_t readBlock(Session* s) {
    SetLamp(s, Lamp::RD, true);
    const int16_t result = ReceiveWithTimeout(s, s->workBuffer, s->blockLength, kCtrlZ, s->asciiTimeout);
    // The count comes from receivedCount, not from the result, because a wait that returns -2 may
    // still have brought bytes.
    const int32_t arrived = lengthUpToCtrlZ(s, s->receivedCount);
    const bool timedOut = result == -2 && s->commResult == kTextTimeout;
    const bool failed = s->abortRequested == 1 || (result <= 0 && !EndedInTime(s, result));
    countReceived(s, arrived);
    if (failed || timedOut) {
        // Going to an end state skips the write state, so the last bytes must be written here,
        // even after a failure or Cancel.
        const bool written = writeBytes(s, arrived);
        return GoTo(s, written && !failed ? kAsciiRxSuccessEnd : kAsciiRxFailureEnd);
    }
    // From the first byte on, the preference's silence limit applies and whole blocks are asked
    // for.
    s->asciiTimeout = s->preferences.timeoutSeconds;
    s->blockLength = kReceiveBlock;
    s->dataBlockSize = int16_t(arrived);
    return 0;
}

int16_t writeBlock(Session* s) {
    if (!writeBytes(s, s->dataBlockSize)) return GoTo(s, kAsciiRxFailureEnd);
    // The block was cut after its first Ctrl-Z, so looking at the last byte is enough. The size
    // test keeps an empty block from reading index -1.
    return s->dataBlockSize > 0 && s->workBuffer[s->dataBlockSize - 1] == kCtrlZ ? GoTo(s, kAsciiRxSuccessEnd) : 0;
}

int16_t successEnd(Session* s) {
    SetLamp(s, Lamp::RD, false);
    CloseTransferFile(s);
    return 0;
}

} // namespace

int16_t AsciiReceiveStep(Session* s) {
    switch (s->currentState) {
    case kAsciiRxStart: return start(s);
    case kAsciiRxRead: return readBlock(s);
    case kAsciiRxWrite: return writeBlock(s);
    case kAsciiRxSuccessEnd: return successEnd(s);
    default: return AsciiFailureEnd(s, Lamp::RD);
    }
}
