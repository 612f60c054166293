#include "app/mainwindow.h"

#include "app/config.h"
#include "app/program_icons.h"
#include "common/session.h"
#include "kit/util/time_format.h"
#include "platform/gdi.h"
#include "platform/timer.h"
#include "platform/window.h"

namespace {

constexpr unsigned kTickTimer = 1;
constexpr unsigned kTickMs = 1000;

// The values the zero-filled Session does not start with.
void SetRunTimeInitialValues(Session* s) {
    s->transferClock = -1;
    s->estimatedSeconds = -1;
    s->transferFileHandle = -1;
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
    s->idleIcon = plat::loadIcon(s->instance, kIdleIcon);
    s->sessionIcon = plat::loadIcon(s->instance, kSessionIcon);
    s->modemInitPending = 1;
    s->transmitDelay = 0;
    s->lightsBar = plat::Hwnd::None;
}

} // namespace

plat::LResult OnMainWindowCreate(plat::Hwnd hwnd, Session* session) {
    plat::setWindowLong(hwnd, 0, plat::LParam(session));
    session->mainWindow = hwnd;
    ReadPlatformSettings(session);
    SETINTL(session);
    SetRunTimeInitialValues(session);
    plat::setClassIcon(hwnd, session->idleIcon);
    plat::setTimer(hwnd, kTickTimer, kTickMs);
    return 0;
}
