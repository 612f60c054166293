/*
 * Runs the dialogs that set up a call and carries their results into the session. The directory
 * command has the longest path: terminal settings, port, entry, port display, title and layout,
 * then dialling if asked.
 */
#include "app/dialing_settings_commands.h"

#include "app/command_numbers.h"
#include "app/config.h"
#include "app/mainwindow.h"
#include "app/session_flow.h"
#include "comm/port_setup.h"
#include "dialogs/apply_terminal_settings.h"
#include "modem/directory_dialog.h"
#include "modem/modem_dialog.h"
#include "modem/program_files.h"
#include "modem/session_dialog.h"
#include "platform/messages.h"
#include "platform/queue.h"

void DirectoryCommand(plat::Hwnd window) {
    Session* s = SessionOf(window);
    DirectoryRecord chosen = SaveEntry(s);
    const int16_t result = DirectoryDialog(s, chosen);
    if (result == 0) return;
    ApplyTerminalSettings(s, chosen.terminal);
    if (s->online && s->activeSessionCommand == 0 && chosen.port.portIndex != s->portSettings.portIndex) {
        // A port that cannot be opened ends the command before the entry is applied. Otherwise the
        // index is read back from the session, so the entry carries the port in use there.
        if (!OpenPortChecked(s, chosen.port.portIndex)) return;
        chosen.port.portIndex = s->portSettings.portIndex;
    }
    ApplyEntry(s, chosen);
    ShowPortSettings(s);
    if (s->commId != -1) ApplyPortSettings(s);
    SetWindowTitle(s);
    LayOutMainWindow(s);
    // Posted rather than called, so dialling starts from the message queue after this command has
    // finished.
    if (result == kDirectoryDial) plat::postMessage(window, plat::wm::command, cmd::dial, 0);
}

void SessionCommand(Session* s) {
    if (SessionDialog(s) == 1) SetWindowTitle(s);
}

void ModemCommand(plat::Hwnd window) {
    Session* s = SessionOf(window);
    if (ModemDialog(s) == 1 && s->activeSessionCommand == 0) InitializeModemCommand(window);
}
