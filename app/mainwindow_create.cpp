/*
 * Handles the main window's creation message and, in a separate later call, starts its timer. The
 * handler ties the session to the window first, then reads settings and fills in starting values,
 * and after that sets up the scroll-back, the screen and the bars. CreateMainWindow calls
 * StartPacingAndTick once the window has been shown.
 */
#include "app/mainwindow.h"

#include "app/config.h"
#include "app/main_bars.h"
#include "app/program_icons.h"
#include "comm/crc_tables.h"
#include "comm/pacing.h"
#include "common/session.h"
#include "dialogs/preferences_dialogs.h"
#include "dialogs/terminal_font.h"
#include "kit/terminal/terminal_api.h"
#include "kit/util/util_api.h"
#include "platform/clipboard.h"
#include "platform/gdi.h"
#include "platform/timer.h"
#include "platform/window.h"

namespace {

// WNDPROC compares timer messages with its own constant of this value and kills the timer by it,
// so the two must stay equal or the ticks are ignored.
constexpr unsigned kTickTimer = 1;
constexpr unsigned kTickMs = 1000;
constexpr int16_t kTraceAllTypes = 0x1F;
constexpr int16_t kTraceLargestData = 256;

constexpr int16_t kNormalIntensity = 8;
constexpr int16_t kAsciiCharset = 'B';

void SetTerminalInitialValues(Session* s) {
    s->paintRow = s->paintRowHigh = s->usedRows = s->cursorRowHigh = 1;
    s->viewOffset = s->paintColumn = 1;
    s->inPaint = 0;
    s->intensity = kNormalIntensity;
    s->caretEnabled = 1;
    s->shiftOut = 1;
    for (int16_t& set : s->charsets) set = kAsciiCharset;
}

// The values the zero-filled Session does not start with.
void SetRunTimeInitialValues(Session* s) {
    s->transferClock = -1;
    s->estimatedSeconds = -1;
    s->transferFile = -1;
    s->timeoutCountdown = 0;
    s->echoReceived = 0;
    s->commId = -1;
    s->modemStatusPointer = nullptr;
    s->connectStartTime = -1;
    s->clockMinuteShown = -1;
    s->preferences.breakSeconds = 1;
    s->scriptRecording = 0;
    s->recorderWord1 = 0;
    s->recorderWord2 = -1;
    s->progressDialog = plat::Hwnd::None;
    s->keySource = nullptr;
    s->keySourcePosition = 0;
    s->scriptTimer = -1;
    // Needs the instance that CreateMainWindow stored before creating the window. The idle icon
    // becomes the class icon during creation; BeginOnline may switch to the session icon.
    s->idleIcon = plat::loadIcon(s->instance, kIdleIcon);
    s->sessionIcon = plat::loadIcon(s->instance, kSessionIcon);
    s->modemInitPending = 1;
    s->transmitDelay = 0;
    SetTerminalInitialValues(s);
    s->traceFile = -1;
    s->traceMask = kTraceAllTypes;
    s->traceMaxData = kTraceLargestData;
    // Worked out from the megabyte setting as it stands now, so that setting must be in place
    // before this runs.
    s->traceNoticeBytes = TraceNoticeBytes(s->traceNoticeMegabytes);
    s->logFile = -1;
}

} // namespace

plat::LResult OnMainWindowCreate(plat::Hwnd hwnd, Session* session) {
    // From here on SessionOf finds the session. Until then WNDPROC gives messages other than
    // create to the default procedure, and afterwards they reach the handlers even though creation
    // is still going on.
    plat::setWindowLong(hwnd, 0, plat::LParam(session));
    session->mainWindow = hwnd;
    ReadPlatformSettings(session);
    SetWindowTitle(session);
    MakeTerminalFont(session);
    SETINTL(session);
    SetRunTimeInitialValues(session);
    if (!BuildCrcTables(session)) return -1;
    plat::setClassIcon(hwnd, session->idleIcon);
    // The answer is the next window in the viewer chain. It must be kept, because the clipboard
    // handlers forward their messages to it and the chain would break there otherwise.
    session->nextClipboardViewer = plat::setClipboardViewer(hwnd);
    // Takes a first reading, since OnClipboardChanged refreshes the Paste button only when this
    // value changes.
    session->clipboardHasText = plat::isClipboardFormatAvailable(plat::cf::text) ? 1 : 0;
    BUFMGR(scrollback_op::create, session, 0, nullptr);
    const TerminalSettings& t = session->terminalSettings;
    // The size travels in one number, columns in the low half and rows in the high: 80 by 24 gives
    // 24 * 65536 + 80 = 1572944.
    BLKSCRMGR(screen_op::create, session, 0,
              intptr_t(plat::makeLong(uint16_t(t.screenColumns), uint16_t(t.screenRows))));
    return CreateChildWindows(hwnd, session) ? 0 : -1;
}

// The pacing calibration and the one-second tick start once the window is on screen: the
// two seconds of calibration then pass in front of the user instead of before anything shows.
void StartPacingAndTick(plat::Hwnd hwnd, Session* session) {
    // The timer is set only after calibration returns, so its ticks cannot fall into the
    // measurement.
    CalibratePacing(session, hwnd);
    plat::setTimer(hwnd, kTickTimer, kTickMs);
}
