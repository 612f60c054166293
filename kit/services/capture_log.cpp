// The capture log (open while logOpen is 1, which a zero-filled Session is not): one writer for raw data and for screen lines. Every write reaches the
// file before the call returns, so the log survives the program being killed; a file that
// takes no more (disk full, removed, no permission) closes the log with a word in the
// status bar instead of losing the rest of the session silently.
#include "kit/services/services_api.h"

#include "kit/services/status_notice.h"
#include "kit/terminal/terminal_api.h"
#include "kit/terminal/terminal_cell.h"
#include "platform/files.h"
#include "platform/memory.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr uint32_t kLogBufferBytes = 16384;
constexpr uint16_t kTextOpened = 2510;
constexpr uint16_t kTextHolding = 2512;
constexpr uint16_t kTextClosed = 2584;

uint8_t* LogBytes(Session* s) {
    void* bytes = plat::globalLock(s->logBuffer);
    plat::globalUnlock(s->logBuffer); // it stays locked from the open
    return static_cast<uint8_t*>(bytes);
}

// Opens for appending; a file that does not exist is created.
plat::HFile OpenForAppending(const char* path) {
    plat::HFile file = plat::lopen(path, plat::FileAccess::ReadWrite);
    if (file == plat::kBadFile && errno == ENOENT) file = plat::lcreat(path);
    if (file != plat::kBadFile && plat::llseek(file, 0, plat::SeekFrom::End) < 0) {
        plat::lclose(file);
        return plat::kBadFile;
    }
    return file;
}

int16_t OpenLog(Session* s, const char* path) {
    if (s->logOpen || path == nullptr) return 0;
    const plat::HFile file = OpenForAppending(path);
    if (file == plat::kBadFile) return 0;
    s->logBuffer = plat::globalAlloc(plat::gmem::moveable | plat::gmem::zeroInit, kLogBufferBytes);
    if (s->logBuffer == plat::HGlobal::None || !plat::globalLock(s->logBuffer)) {
        plat::globalFree(s->logBuffer);
        s->logBuffer = plat::HGlobal::None;
        plat::lclose(file);
        errno = ENOMEM;
        return 0;
    }
    s->logFile = int16_t(file);
    s->logFill = 0;
    s->logOpen = 1;
    s->logHeld = 0;
    ShowLogPane(s, kTextOpened);
    return 1;
}

// The file, the buffer and the flags back to closed.
void ReleaseLog(Session* s) {
    plat::lclose(s->logFile);
    plat::globalUnlock(s->logBuffer);
    plat::globalFree(s->logBuffer);
    s->logBuffer = plat::HGlobal::None;
    s->logFile = -1;
    s->logFill = 0;
    s->logHeld = 0;
    s->logOpen = 0;
    ShowLogPane(s, kTextClosed);
}

// The waiting bytes to the file; the errno of the failure when it takes fewer, else 0.
int FlushLog(Session* s) {
    if (s->logFill == 0) return 0;
    errno = 0;
    const int32_t written = plat::lwrite(s->logFile, LogBytes(s), uint32_t(s->logFill));
    if (written != s->logFill) return errno ? errno : ENOSPC;
    s->logFill = 0;
    return plat::lremoved(s->logFile) ? ENOENT : 0;
}

void FailLog(Session* s, int error) {
    ReleaseLog(s);
    char text[128];
    std::snprintf(text, sizeof text, "The capture log was closed: it cannot be written (%s).", std::strerror(error));
    SayInStatusBar(s, text);
}

// Takes any count: the buffer is filled and emptied as often as the data needs.
int16_t WriteLog(Session* s, const uint8_t* data, int32_t count) {
    if (!s->logOpen || s->logHeld || data == nullptr) return 1;
    while (count > 0) {
        const int32_t piece = std::min<int32_t>(count, int32_t(kLogBufferBytes) - s->logFill);
        std::memcpy(LogBytes(s) + s->logFill, data, size_t(piece));
        s->logFill = int16_t(s->logFill + piece);
        data += piece;
        count -= piece;
        if (const int error = FlushLog(s)) {
            FailLog(s, error);
            return 0;
        }
    }
    return 1;
}

void HoldLog(Session* s) {
    s->logHeld = int16_t(1 - s->logHeld);
    ShowLogPane(s, s->logHeld ? kTextHolding : kTextOpened);
}

// In screen-line mode the screen's rows end the log, each as a text line.
void WriteScreenRows(Session* s) {
    TerminalCell cells[kMaxTerminalColumns];
    for (int16_t row = 1; row <= s->terminalSettings.screenRows && s->logOpen; ++row) {
        const int16_t used = BLKSCRMGR(screen_op::copyRow, s, row, intptr_t(cells));
        if (used >= 0) LOG_LOGNXLATE(s, cells, used);
    }
}

void CloseLog(Session* s) {
    if (!s->logOpen) return;
    if (s->preferences.logScreenLines) WriteScreenRows(s);
    if (!s->logOpen) return; // a failed write closed it already
    if (const int error = FlushLog(s)) {
        FailLog(s, error);
        return;
    }
    ReleaseLog(s);
}

} // namespace

int16_t LOG_LOGFUNC(Session* s, const void* pointer, int16_t operation, int32_t count) {
    switch (operation) {
    case log_op::open: return OpenLog(s, static_cast<const char*>(pointer));
    case log_op::write: return WriteLog(s, static_cast<const uint8_t*>(pointer), count);
    case log_op::hold:
        if (s->logOpen) HoldLog(s);
        return 1;
    case log_op::close: CloseLog(s); return 1;
    default: return 1;
    }
}

int16_t LOG_LOGNXLATE(Session* s, const TerminalCell* cells, int16_t n) {
    uint8_t line[kMaxTerminalColumns + 2];
    const int count = std::clamp(int(n), 0, kMaxTerminalColumns);
    for (int i = 0; i < count; ++i) line[i] = cells[i].character;
    line[count] = '\r';
    line[count + 1] = '\n';
    LOG_LOGFUNC(s, line, log_op::write, count + 2);
    return 1;
}
