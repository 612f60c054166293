/*
 * Runs one transfer from start to end: it resets the session's flags, changes the stream options
 * and the port through two scope guards, and lets RunStateTable drive the table chosen for the
 * protocol. The guards put the settings back when the inner block ends, before a file still open
 * is closed or a partial one deleted. The outcome is carried in transferOk, which is set to 1
 * before the run and read at the very end.
 */
#include "transfer/run_transfer.h"

#include "comm/comm_op.h"
#include "kit/util/util_api.h"
#include "platform/comm.h"
#include "platform/files.h"
#include "transfer/port_settings_copy.h"
#include "transfer/progress.h"
#include "transfer/progress_bar.h"
#include "transfer/protocol_tables.h"

#include <cstring>
#include <string>

namespace {

constexpr uint8_t kEightDataBits = 8;
constexpr uint8_t kNoParity = 0;
constexpr int16_t kFirstBatchProtocol = 4;

// The data-stream options that would change the bytes on their way: off for the run.
class StreamOptionsOff {
public:
    // The old values are copied in the initializer list, which runs before the body sets the
    // fields to 0. Copying is deleted because a second destructor would write them back again.
    explicit StreamOptionsOff(Session* s)
        : m_s(s), m_crLf(s->terminalSettings.inboundCrLf), m_lfCr(s->InLFCR), m_echo(s->echoReceived),
          m_delay(s->transmitDelay) {
        s->terminalSettings.inboundCrLf = 0;
        s->InLFCR = 0;
        s->echoReceived = 0;
        s->transmitDelay = 0;
    }
    ~StreamOptionsOff() {
        m_s->terminalSettings.inboundCrLf = m_crLf;
        m_s->InLFCR = m_lfCr;
        m_s->echoReceived = m_echo;
        m_s->transmitDelay = m_delay;
    }
    StreamOptionsOff(const StreamOptionsOff&) = delete;
    StreamOptionsOff& operator=(const StreamOptionsOff&) = delete;

private:
    Session* m_s;
    int16_t m_crLf, m_lfCr, m_echo, m_delay;
};

// The port at 8 data bits without parity for the run, as it was afterwards.
class EightBitsNoParity {
public:
    explicit EightBitsNoParity(Session* s) : m_s(s) {
        uint8_t* block = s->portSettingsBlock;
        // A port that already fits is left alone. Nothing is saved then, and the destructor takes
        // savedPortSettings being None as the sign that there is nothing to restore.
        if (block[plat::dcb::byteSize] == kEightDataBits && block[plat::dcb::parity] == kNoParity) return;
        SavePortSettings(s);
        block[plat::dcb::byteSize] = kEightDataBits;
        block[plat::dcb::parity] = kNoParity;
        CommOp(OpApply, s, nullptr, 0);
    }
    ~EightBitsNoParity() {
        if (m_s->savedPortSettings == plat::HGlobal::None) return;
        RestorePortSettings(m_s);
        CommOp(OpApply, m_s, nullptr, 0);
    }
    EightBitsNoParity(const EightBitsNoParity&) = delete;
    EightBitsNoParity& operator=(const EightBitsNoParity&) = delete;

private:
    Session* m_s;
};

std::string currentFileName(const Session* s) {
    return std::string(s->transferFileName, strnlen(s->transferFileName, sizeof s->transferFileName));
}

void showBareName(Session* s) {
    // One byte longer than the field and zeroed, so the copy ends in a zero even when the name
    // fills the field.
    char path[sizeof s->transferFileName + 1] = {};
    std::memcpy(path, s->transferFileName, sizeof s->transferFileName);
    ShowTransferText(s, kFieldFileName, GETFILENAME(path));
}

// A single file the user named for a receive that failed: kept or deleted as the
// preference says (batch receives name their files themselves and delete their own).
void endSingleFileReceive(Session* s) {
    // Closed before the delete below, and set to -1 so that RunTransfer does not close the same
    // handle again.
    if (s->transferFile >= 0) {
        plat::lclose(s->transferFile);
        s->transferFile = -1;
    }
    if (s->transferOk || !s->preferences.deletePartialFiles) return;
    plat::OpenFileInfo info;
    plat::openFile(currentFileName(s).c_str(), info, plat::of::deleteFile);
}

} // namespace

// Protocols 0 to 3 move a single file; 4 and up use the batch list.
bool TakesBatchList(int16_t protocol) { return protocol >= kFirstBatchProtocol; }

// Needs transferFile open. The position after seeking to the end is the file's size; the second
// seek goes back so that the first read starts at byte 0.
void ShowSendFile(Session* s) {
    s->transferFileSize = plat::llseek(s->transferFile, 0, plat::SeekFrom::End);
    ShowTransferNumber(s, kFieldFileSize, s->transferFileSize);
    plat::llseek(s->transferFile, 0, plat::SeekFrom::Start);
    showBareName(s);
    DrawTransferProgress(ProgressBarWindow(s), kProgressStore, s->transferFileSize, 0);
}

bool RunTransfer(Session* s, int16_t direction) {
    const bool single = !TakesBatchList(s->protocol);
    s->abortRequested = 0;
    s->transferOk = 1;
    ShowTransferNumber(s, kFieldBytes, 0);
    if (direction == kTransferReceive) {
        s->transferFileSize = 0;
        if (single) {
            showBareName(s);
            DrawTransferProgress(ProgressBarWindow(s), kProgressStore, 0, 0);
        }
    }
    {
        // Destroyed in reverse order: the port settings come back first, then the stream options.
        StreamOptionsOff streamOptions(s);
        EightBitsNoParity port(s);
        const ProtocolRun run = ProtocolRunFor(s->protocol, direction);
        if (direction == kTransferSend && single && s->transferFile >= 0) ShowSendFile(s);
        if (run.table) RunStateTable(s, run.table, run.handler, AnalyzeTransition);
        // transferOk was set to 1 above, so without this a protocol number with no table would be
        // answered as a success.
        if (!run.table) s->transferOk = 0; // nothing moved
    }
    if (direction == kTransferReceive && single) endSingleFileReceive(s);
    // Catches a file still open after a send or a batch receive; a single receive has already set
    // the handle to -1.
    if (s->transferFile >= 0) {
        plat::lclose(s->transferFile);
        s->transferFile = -1;
    }
    s->abortRequested = 0; // the abort has done its work
    return s->transferOk != 0;
}
