#include "comm/port_setup.h"

#include "comm/comm_op.h"
#include "comm/select_port_dialog.h"
#include "platform/comm.h"
#include "platform/msgbox.h"

#include <cstdio>
#include <string>

namespace {

constexpr uint16_t kProbeQueue = 256;

// First start: ask for a port until one opens or the user cancels.
int16_t chooseFirstPort(Session* s) {
    bool ok;
    do {
        ok = SelectPortDialog(s) == 1;
        char name[16];
        std::snprintf(name, sizeof name, "COM%d:", s->portSettings.portIndex + 1);
        const int16_t id = plat::openComm(name, kProbeQueue, kProbeQueue);
        if (id >= 0) {
            plat::closeComm(id);
            return 1;
        }
        // The reason goes with it: a device the user may not open names the group to join.
        std::string text = "Unable To Open ComPort";
        if (s->portSettings.portIndex >= 0) text += std::string("\n") + plat::lastCommOpenError();
        plat::messageBox(s->mainWindow, text.c_str(), "CommError", plat::mb::ok | plat::mb::iconExclamation);
    } while (ok);
    s->portSettings.portIndex = -1;
    return 0;
}

// Switching to port p while online: the previous port comes back when p cannot be opened.
int16_t switchPort(Session* s, int16_t p) {
    const int16_t previous = s->portSettings.portIndex;
    if (s->commId != -1) CommOp(OpClose, s, nullptr, 0);
    s->portSettings.portIndex = p;
    if (CommOp(OpOpen, s, nullptr, 0) == 0) {
        CommOp(OpClose, s, nullptr, 0);
        CommOp(OpOpen, s, nullptr, 0);
        return 1;
    }
    s->portSettings.portIndex = previous;
    std::snprintf(s->scratchText, sizeof s->scratchText, "Unable To Open %s", s->portName);
    plat::messageBox(s->mainWindow, s->scratchText, "Warning", plat::mb::ok | plat::mb::iconQuestion);
    if (CommOp(OpOpen, s, nullptr, 0) != 0) {
        s->abortRequested = 1;
        s->online = 0;
        s->scriptStopRequested = 1;
        s->exitRequested = 1;
        plat::messageBox(s->mainWindow, "ComPort Error", "ERROR", plat::mb::ok | plat::mb::iconQuestion);
    }
    return 0;
}

} // namespace

int16_t OpenPortChecked(Session* s, int16_t portIndex) {
    return portIndex < 0 ? chooseFirstPort(s) : switchPort(s, portIndex);
}
