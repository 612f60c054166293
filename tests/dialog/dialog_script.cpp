/*
 * Plays a list of steps against a modal dialog from inside its own message queue. runScripted
 * passes the script as the creation parameter; scriptedProc stores it as a window property at
 * wm::initDialog and finds it there for later messages. Each step is followed by a newly posted
 * message, so input the step queued is handled before the next step runs. The script must outlive
 * the dialog, which holds only its address.
 */
#include "tests/dialog/dialog_script.h"

#include "platform/eventwait.h"
#include "platform/queue.h"
#include "platform/window.h"

namespace dialogtest {
namespace {

constexpr uint16_t kNextStep = plat::wm::user + 77;

} // namespace

plat::LResult scriptedProc(plat::Hwnd dialog, uint16_t message, plat::WParam wParam, plat::LParam lParam) {
    switch (message) {
    case plat::wm::initDialog: {
        Script* s = reinterpret_cast<Script*>(lParam);
        plat::setProp(dialog, 1, lParam);
        if (s->onInit) {
            s->onInit(dialog);
        }
        plat::postMessage(dialog, kNextStep, 0, 0);
        return 1;
    }
    case kNextStep: {
        Script* s = reinterpret_cast<Script*>(plat::getProp(dialog, 1));
        if (s->next < s->steps.size()) {
            // next moves on before the step runs, so a step that pumps messages itself cannot
            // start itself again.
            s->steps[s->next++](dialog);
            plat::postMessage(dialog, kNextStep, 0, 0);
        }
        return 1;
    }
    case plat::wm::command: {
        Script* s = reinterpret_cast<Script*>(plat::getProp(dialog, 1));
        unsigned id = unsigned(wParam);
        uint16_t code = plat::hiWord(uint32_t(lParam));
        s->notices.push_back({id, code});
        s->commandParams.push_back(lParam);
        if (s->onCommand && s->onCommand(dialog, id, code)) {
            return 1;
        }
        if (id == 1 || id == 2) {
            plat::endDialog(dialog, id == 1 ? 1 : 0);
        }
        return 1;
    }
    default:
        // Messages may arrive before wm::initDialog has stored the script, hence the test for
        // null.
        if (Script* s = reinterpret_cast<Script*>(plat::getProp(dialog, 1)); s && s->onOther) {
            s->onOther(dialog, message, wParam, lParam);
        }
        return 0;
    }
}

int runScripted(const plat::DialogTemplate& dialog, Script& script, plat::Hwnd owner, plat::HInstance module) {
    plat::initToolkit();
    return plat::dialogBoxIndirect(dialog, owner, scriptedProc, plat::LParam(&script), module);
}

std::string itemText(plat::Hwnd dialog, unsigned id) {
    char buffer[256];
    int n = plat::getDlgItemText(dialog, id, buffer, sizeof buffer);
    return std::string(buffer, size_t(n));
}

} // namespace dialogtest
