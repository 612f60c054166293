#pragma once
// A user at the settings dialogs: steps that each wait for a dialog with a caption to be
// up, then act on it from inside its modal loop (a timer, so everything runs through the queue).

#include "kit/util/util_api.h"
#include "platform/dialog.h"
#include "platform/messages.h"
#include "platform/msgbox.h"
#include "platform/queue.h"
#include "platform/testing.h"
#include "platform/timer.h"
#include "platform/window.h"

#include <cstring>
#include <deque>
#include <functional>
#include <string>

namespace settingstest {

struct Step {
    std::string caption;
    std::function<void(plat::Hwnd dialog)> act;
};

inline std::deque<Step>& Steps() {
    static std::deque<Step> steps;
    return steps;
}

inline plat::Hwnd DialogCaptioned(const std::string& caption) {
    for (plat::Hwnd w : plat::harness::allWindows()) {
        char text[64] = {};
        plat::getWindowText(w, text, sizeof text);
        if (caption == text && plat::isDialog(w) && plat::isWindowVisible(w)) return w;
    }
    return plat::Hwnd::None;
}

inline void RunNextStep(plat::Hwnd, uint16_t, unsigned id, uint32_t) {
    if (Steps().empty()) {
        plat::killTimer(plat::Hwnd::None, id);
        return;
    }
    const plat::Hwnd dialog = DialogCaptioned(Steps().front().caption);
    if (dialog == plat::Hwnd::None) return;
    const Step step = Steps().front();
    Steps().pop_front();
    step.act(dialog);
}

// Queues the steps; they run once the dialog they name is open.
inline void Then(const std::string& caption, std::function<void(plat::Hwnd)> act) {
    Steps().push_back({caption, std::move(act)});
    plat::setTimer(plat::Hwnd::None, 4242, 20, RunNextStep);
}

inline void Press(plat::Hwnd dialog, unsigned id) { plat::postMessage(dialog, plat::wm::command, id, 0); }

// The error box that refuses a field: its text is kept, and OK closes it.
inline void ExpectErrorBox(std::string& text) {
    Then("Error", [&text](plat::Hwnd box) {
        char buffer[300];
        plat::getDlgItemText(box, kErrorDialogText, buffer, sizeof buffer);
        text = buffer;
        Press(box, plat::id::ok);
    });
}

} // namespace settingstest
