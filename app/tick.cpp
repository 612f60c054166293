/*
 * Does the main window's once-a-second work: shows the clocks, then moves each counter one step,
 * so its correctness rests on being called once per second.
 */
#include "app/tick.h"

#include "app/bar_texts.h"
#include "comm/port_lines.h"
#include "kit/util/util_api.h"
#include "platform/dialog.h"

namespace {

constexpr int kClockPane = 0;
constexpr unsigned kTransferClockControl = 59;
constexpr unsigned kEstimateControl = 55;

void ShowClock(Session* s) {
    char text[kTimeTextSize];
    if (s->preferences.elapsedClock && s->activeSessionCommand != 0 && s->online) {
        FORMATCONNECTEDTIME(s, text);
        ShowPaneText(s, kClockPane, text);
    } else if (FORMATCURRENTTIME(s, text)) {
        ShowPaneText(s, kClockPane, text);
    }
}

void ShowTimeInProgress(Session* s, unsigned control, int32_t seconds) {
    char text[kTimeTextSize];
    SETTIME(s, text, seconds);
    plat::setDlgItemText(s->progressDialog, control, text);
}

} // namespace

void Tick(Session* s) {
    ShowClock(s);
    const bool progress = s->progressDialog != plat::Hwnd::None;
    // Shown before it is counted: a clock set to 0 shows 0 on its first tick. -1 means not
    // running.
    if (progress && s->transferClock != -1) ShowTimeInProgress(s, kTransferClockControl, s->transferClock++);
    if (progress && s->transferElapsed != -1) ++s->transferElapsed;
    if (s->estimatedSeconds >= 0) {
        if (progress) ShowTimeInProgress(s, kEstimateControl, s->estimatedSeconds);
        // An estimate of 2 shows 2, 1, 0, then rests at -1.
        if (!s->estimateFromProgress) --s->estimatedSeconds;
    }
    SuperviseCarrier(s);
    // This one runs down to -1, while timeoutCountdown stops at 0.
    if (s->scriptTimer >= 0) --s->scriptTimer;
    if (s->timeoutCountdown > 0) --s->timeoutCountdown;
}
