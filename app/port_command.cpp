#include "app/port_command.h"

#include "comm/port_dialog.h"
#include "comm/port_setup.h"

#include <cstring>

// Online, a new port is opened at once (the previous one stays when it cannot be); while a
// session command owns the port its index is kept, so the session's end finds the port it
// runs on and asks no question about another.
void PortCommand(Session* s) {
    const PortSettings before = s->portSettings;
    if (!PortDialog(s)) return;
    PortSettings chosen = s->portSettings;
    s->portSettings = before;
    if (std::memcmp(&chosen, &before, sizeof chosen) == 0) return;
    if (!s->online) {
        s->portSettings = chosen;
        ShowPortSettings(s);
        return;
    }
    if (chosen.portIndex != before.portIndex) {
        if (s->activeSessionCommand != 0)
            chosen.portIndex = before.portIndex;
        else if (!OpenPortChecked(s, chosen.portIndex))
            return;
    }
    s->portSettings = chosen;
    ShowPortSettings(s);
    ApplyPortSettings(s);
}
