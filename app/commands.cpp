#include "app/commands.h"

#include "app/bar_texts.h"
#include "app/closing.h"
#include "app/command_numbers.h"
#include "app/config.h"
#include "app/device_status.h"
#include "app/mainwindow.h"
#include "app/menu_state.h"
#include "app/port_command.h"
#include "app/session_flow.h"
#include "app/typing_commands.h"
#include "common/session.h"
#include "platform/keyboard.h"
#include "platform/menu.h"
#include "platform/messages.h"
#include "platform/queue.h"
#include "script/script_engine.h"

namespace {

constexpr uint16_t kFunctionKeyToVirtualKey = cmd::firstFunctionKey - plat::vk::f1; // 1113

void Exit(plat::Hwnd window, Session* s) {
    if (s->online || s->batchDialActive == 1)
        RequestExitAfterSession(window);
    else
        plat::postMessage(window, plat::wm::close, 0, 0);
}

// The local session ends quietly and its end closes the port.
void DisconnectPort(Session* s) {
    if (s->activeSessionCommand != 0) return;
    s->online = 0;
    s->scriptStopRequested = 0;
    s->closePortAfterSession = 1;
}

// A script button runs only while nothing else does: a second script would start over the
// first, and one started inside a dial's wait would end the dial's line.
void ScriptButton(plat::Hwnd window, Session* s, uint16_t command) {
    if (s->commandBusy || s->scriptActive) return;
    RunScriptCommand(window, command);
}

// A function-key button types its key's text as the key itself does.
void FunctionKeyButton(plat::Hwnd window, uint16_t command) {
    plat::postMessage(window, plat::wm::keyDown, plat::WParam(command - kFunctionKeyToVirtualKey), 1);
}

bool IsScriptButton(uint16_t command) { return command >= cmd::firstScriptButton && command <= cmd::lastScriptButton; }

bool IsFunctionKeyButton(uint16_t command) {
    return command >= cmd::firstFunctionKey && command <= cmd::lastFunctionKey;
}

} // namespace

int16_t DispatchCommand(plat::Hwnd window, uint16_t command, uint16_t notification, uint16_t control) {
    Session* s = SessionOf(window);
    // FIXME: an accelerator shows its tool-bar button pressed here once the tool bar exists.
    if (notification == plat::kAcceleratorNotification) ShowMenuDescription(s, 0, plat::mf::closed, plat::HMenu::None);
    if (IsScriptButton(command)) {
        ScriptButton(window, s, command);
        return 1;
    }
    if (IsFunctionKeyButton(command)) {
        FunctionKeyButton(window, command);
        return 1;
    }
    switch (command) {
    case cmd::exit: Exit(window, s); break;
    case cmd::saveConfiguration: WriteConfiguration(s, kSaveEverything); break;
    case cmd::paste: PasteClipboard(s); break;
    case cmd::connectLocal:
    case cmd::startScriptThenConnect:
    case cmd::dial:
    case cmd::autoAnswer: RunSessionCommand(window, command); break;
    case cmd::initializeModem: InitializeModemCommand(window); break;
    case cmd::hangUp: HangUpCommand(s); break;
    case cmd::disconnectPort: DisconnectPort(s); break;
    case cmd::portSettings: PortCommand(s); break;
    case cmd::transmitBreak: TransmitBreak(s); break;
    case cmd::pauseRecording: ScriptRecord(kRecordPause, s, nullptr, 0); break;
    case cmd::stopRecording: ScriptRecord(kRecordStop, s, nullptr, 0); break;
    case cmd::deviceStatus: DeviceStatusReply(s, int16_t(control)); break;
    default: break; // a command the program cannot carry out yet: its item stays greyed
    }
    return 1;
}
