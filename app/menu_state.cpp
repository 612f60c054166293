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
    const bool sessionCommand = s.activeSessionCommand != 0;
    switch (command) {
    case cmd::exit: return busy || script;
    case cmd::saveConfiguration: return false;
    case cmd::paste: return busy || !s.clipboardHasText || !online || script;
    case cmd::connectLocal: return busy || online || script;
    case cmd::dial:
    case cmd::autoAnswer:
    case cmd::initializeModem: return busy || sessionCommand || script;
    case cmd::hangUp: return busy || !online || script;
    case cmd::disconnectPort: return busy || !online || sessionCommand || script;
    case cmd::transmitBreak: return false;
    case cmd::portSettings: return busy || script;
    case cmd::pauseRecording:
    case cmd::stopRecording: return busy || script || !s.scriptRecording;
    default: return true; // a command the program cannot carry out yet
    }
}

void EnableMenuItems(const Session& s, plat::HMenu popup) {
    const int count = plat::getMenuItemCount(popup);
    for (int i = 0; i < count; ++i) {
        const unsigned command = plat::getMenuItemId(popup, i);
        if (command == 0 || command == kNoCommand) continue;
        const unsigned state = IsCommandGreyed(s, uint16_t(command)) ? plat::mf::grayed : plat::mf::enabled;
        plat::enableMenuItem(popup, command, plat::mf::byCommand | state);
    }
}

void ShowMenuDescription(Session* s, uint16_t item, uint16_t flags, plat::HMenu menu) {
    const bool closed = flags == plat::mf::closed && menu == plat::HMenu::None;
    if (s->infoBar != plat::Hwnd::None)
        plat::showWindow(s->infoBar, closed ? plat::ShowCommand::ShowNormal : plat::ShowCommand::Hide);
    ShowStatusString(s, closed ? 0 : item);
}
