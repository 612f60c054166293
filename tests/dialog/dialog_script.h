#pragma once
// Drives a running modal dialog as a user would: each step (typing, clicking, checking)
// runs from the dialog's own queue once everything the step before queued is done.

#include "platform/dialog.h"
#include "platform/messages.h"

#include <functional>
#include <string>
#include <vector>

namespace dialogtest {

using Step = std::function<void(plat::Hwnd dialog)>;

// One wm::command the dialog procedure saw.
struct Notice {
    unsigned id;
    uint16_t code;
    bool operator==(const Notice&) const = default;
};

struct Script {
    std::vector<Step> steps;
    size_t next = 0;
    std::vector<Notice> notices;
    std::vector<plat::LParam> commandParams; // the lParam of each notice, as sent
    // Called for every wm::command before the default answer (OK ends with 1, Cancel with 0).
    std::function<bool(plat::Hwnd, unsigned id, uint16_t code)> onCommand;
    std::function<void(plat::Hwnd)> onInit;
    // Every other message the dialog procedure gets.
    std::function<void(plat::Hwnd, uint16_t, plat::WParam, plat::LParam)> onOther;
};

// The dialog procedure that runs the script given as the creation parameter.
plat::LResult scriptedProc(plat::Hwnd dialog, uint16_t message, plat::WParam wParam, plat::LParam lParam);

// Runs the template with the script; answers the dialog's result.
int runScripted(const plat::DialogTemplate& dialog, Script& script, plat::Hwnd owner = plat::Hwnd::None,
                plat::HInstance module = plat::HInstance::None);

std::string itemText(plat::Hwnd dialog, unsigned id);

} // namespace dialogtest
