#pragma once
// A test whose dialog waits for a step that never comes (the dialog went another way than
// the test expected) fails instead of hanging: after the watch's time, and every half second
// after it until the watch stops, every open dialog is ended with 0, an open message box is
// answered No, and the steps still queued are dropped.

#include "platform/dialog.h"
#include "platform/msgbox.h"
#include "platform/testing.h"
#include "platform/timer.h"
#include "platform/window.h"
#include "tests/support/dialog_user.h"

#include <gtest/gtest.h>

namespace dialogwatch {

inline constexpr unsigned kTimer = 4243;

inline bool& Fired() {
    static bool fired = false;
    return fired;
}

inline void EndEveryDialog(plat::Hwnd, uint16_t, unsigned, uint32_t) {
    if (!Fired()) ADD_FAILURE() << "a dialog was still open with " << settingstest::Steps().size() << " steps left";
    Fired() = true;
    plat::setTimer(plat::Hwnd::None, kTimer, 500, EndEveryDialog);
    settingstest::Steps().clear();
    plat::harness::answerNextMessageBox(plat::id::no);
    for (plat::Hwnd w : plat::harness::allWindows())
        if (plat::isDialog(w)) plat::endDialog(w, 0);
}

// Arms the watch for one command's dialogs.
inline void Watch(unsigned ms = 15000) {
    Fired() = false;
    plat::setTimer(plat::Hwnd::None, kTimer, ms, EndEveryDialog);
}
inline void Stop() {
    plat::killTimer(plat::Hwnd::None, kTimer);
    plat::harness::answerNextMessageBox(0);
}

} // namespace dialogwatch
