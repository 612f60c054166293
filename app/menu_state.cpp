/*
 * Decides from the session's state which commands are greyed, applies that to a pop-up as it
 * opens, and describes the selected item while a menu is open. The rules sit in one function that
 * changes nothing, so it can be asked at any moment. WNDPROC triggers the greying on
 * initMenuPopup, which means a menu reflects the state at its opening and is not updated by this
 * code when a flag changes later.
 */
#include "app/menu_state.h"

#include "app/bar_texts.h"
#include "app/command_numbers.h"
#include "platform/menu.h"
#include "platform/window.h"

namespace {

constexpr unsigned kNoCommand = 0xFFFF;

} // namespace

bool IsCommandGreyed(const Session& s, uint16_t command) {
    const bool busy = s.commandBusy, script = s.scriptActive, online = s.online;
    // Kept apart from busy because it blocks only some commands: dialing, answering, modem
    // initialization and disconnecting the port.
    const bool sessionCommand = s.activeSessionCommand != 0;
    switch (command) {
    case cmd::exit: return busy || script;
    case cmd::printerSetup: return busy || script;
    case cmd::openLog: return busy || script || s.logOpen; // a second open would empty its file first
    case cmd::print:
    case cmd::copyAll: return busy || script || !s.bufferHasData;
    case cmd::copy:
    case cmd::copyTo: return busy || script || !s.hasSelection;
    case cmd::holdLog:
    case cmd::closeLog: return busy || script || !s.logOpen;
    case cmd::about: return false;
    case cmd::saveConfiguration: return false;
    // Needs text on the clipboard and an open session. With both present, Paste is enabled as long
    // as nothing is busy and no script runs; losing any one condition greys it.
    case cmd::paste: return busy || !s.clipboardHasText || !online || script;
    case cmd::clear: return busy || script || !s.bufferHasData;
    case cmd::pasteFrom: return busy || script || !online;
    case cmd::connectLocal: return busy || online || script;
    case cmd::dial:
    case cmd::batchDial:
    case cmd::autoAnswer:
    case cmd::initializeModem: return busy || sessionCommand || script;
    // Unlike disconnectPort below, this does not test sessionCommand, so a call that a session
    // command made can still be hung up.
    case cmd::hangUp: return busy || !online || script;
    case cmd::disconnectPort: return busy || !online || sessionCommand || script;
    case cmd::transmitBreak: return false;
    case cmd::portSettings:
    case cmd::terminal:
    case cmd::functionKeys:
    case cmd::scriptButtons:
    case cmd::tools:
    case cmd::directory:
    case cmd::sessionSettings:
    case cmd::modemSettings: return busy || script;
    case cmd::hostSettings:
    case cmd::preferences:
    case cmd::paths:
    case cmd::windows: return busy || script;
    case cmd::recordScript: return busy || script || s.scriptRecording || !online;
    case cmd::pauseRecording:
    // Does not ask for online, although starting a recording does: one begun online can still be
    // stopped after the connection has ended.
    case cmd::stopRecording: return busy || script || !s.scriptRecording;
    case cmd::scriptEditor: return busy || script;
    case cmd::helpIndex:
    case cmd::helpKeyboard:
    case cmd::helpCommands:
    case cmd::helpUsing: return busy || script;
    case cmd::sendFile:
    case cmd::receiveFile: return busy || script || !online || s.transferActive;
    // A newly added command stays greyed until it gets a case above.
    default: return true; // a command the program cannot carry out yet
    }
}

void EnableMenuItems(const Session& s, plat::HMenu popup) {
    const int count = plat::getMenuItemCount(popup);
    for (int i = 0; i < count; ++i) {
        const unsigned command = plat::getMenuItemId(popup, i);
        // Separators and items that open a sub-menu have no command. Passed on, their ids would
        // reach the default case above and be greyed, which would make sub-menus unreachable.
        if (command == 0 || command == kNoCommand) continue;
        const unsigned state = IsCommandGreyed(s, uint16_t(command)) ? plat::mf::grayed : plat::mf::enabled;
        plat::enableMenuItem(popup, command, plat::mf::byCommand | state);
    }
}

void ShowMenuDescription(Session* s, uint16_t item, uint16_t flags, plat::HMenu menu) {
    // A closing menu is reported by the closed flags together with an empty menu handle; either
    // one alone still counts as a selection.
    const bool closed = flags == plat::mf::closed && menu == plat::HMenu::None;
    // The information bar is hidden while a menu is open and comes back when it closes.
    if (s->infoBar != plat::Hwnd::None)
        plat::showWindow(s->infoBar, closed ? plat::ShowCommand::ShowNormal : plat::ShowCommand::Hide);
    // The item's number also selects its description text.
    ShowStatusString(s, closed ? 0 : item);
}
