/*
 * Routes a command number to the function that carries it out. DispatchCommand first shows an
 * accelerator's button, then tests the two number ranges, then goes through the switch. Many
 * commands act at once; disconnecting, exiting, function keys and file transfers instead leave a
 * mark in the session or post a message, which the session's loop or the message loop picks up
 * later.
 */
#include "app/commands.h"

#include "app/bar_texts.h"
#include "app/batch_dial.h"
#include "app/closing.h"
#include "app/command_numbers.h"
#include "app/config.h"
#include "app/copy_commands.h"
#include "app/device_status.h"
#include "app/dialing_settings_commands.h"
#include "app/file_commands.h"
#include "app/log_commands.h"
#include "app/mainwindow.h"
#include "app/menu_state.h"
#include "app/port_command.h"
#include "app/print_commands.h"
#include "app/selection_copy.h"
#include "app/session_flow.h"
#include "app/settings_commands.h"
#include "app/typing_commands.h"
#include "common/program_messages.h"
#include "common/session.h"
#include "dialogs/help.h"
#include "dialogs/print_dialogs.h"
#include "host/host_dialogs.h"
#include "kit/services/services_api.h"
#include "kit/terminal/terminal_api.h"
#include "platform/keyboard.h"
#include "platform/menu.h"
#include "platform/messages.h"
#include "platform/queue.h"
#include "script/script_engine.h"

namespace {

constexpr uint16_t kFunctionKeyToVirtualKey = cmd::firstFunctionKey - plat::vk::f1; // 1113

void Exit(plat::Hwnd window, Session* s) {
    // A batch is not online while it dials or pauses, so its flag is tested as well. Otherwise the
    // close message is posted, and so handled after this command has returned.
    if (s->online || s->batchDialActive == 1)
        RequestExitAfterSession(window);
    else
        plat::postMessage(window, plat::wm::close, 0, 0);
}

// The local session ends quietly and its end closes the port.
void DisconnectPort(Session* s) {
    // While a session command is in progress nothing is changed and the port stays as it is.
    if (s->activeSessionCommand != 0) return;
    s->online = 0;
    s->scriptStopRequested = 0;
    s->closePortAfterSession = 1;
}

// A script button runs only while nothing else does: a second script would start over the
// first, and one started inside a dial's wait would end the dial's line.
void ScriptButton(plat::Hwnd window, Session* s, uint16_t command) {
    // Both flags are needed: commandBusy is set while a batch dials but cleared while it is
    // online, when a script may still be running.
    if (s->commandBusy || s->scriptActive) return;
    RunScriptCommand(window, command);
}

// A function-key button types its key's text as the key itself does.
void FunctionKeyButton(plat::Hwnd window, uint16_t command) {
    // Command 1225 becomes 112 (F1) and 1236 becomes 123 (F12); the final 1 is the repeat count of
    // a key message.
    plat::postMessage(window, plat::wm::keyDown, plat::WParam(command - kFunctionKeyToVirtualKey), 1);
}

// An accelerator shows its tool-bar button pressed; without one the help line is cleared
// as after a closed menu.
void ShowAcceleratorsButton(Session* s, uint16_t command) {
    // The answer's high word names the button to flash, or is 0xFFFF when the bar has none for
    // this command.
    const uint32_t found = uint32_t(plat::sendMessage(s->toolBar, um::find, command, 0));
    if (s->toolBar != plat::Hwnd::None && plat::hiWord(found) != 0xFFFF)
        plat::sendMessage(s->toolBar, um::flash, plat::hiWord(found), 0);
    else
        ShowMenuDescription(s, 0, plat::mf::closed, plat::HMenu::None);
}

// Both bounds belong to the range: 1584 and 1593 are script buttons, 1594 is not.
bool IsScriptButton(uint16_t command) { return command >= cmd::firstScriptButton && command <= cmd::lastScriptButton; }

bool IsFunctionKeyButton(uint16_t command) {
    return command >= cmd::firstFunctionKey && command <= cmd::lastFunctionKey;
}

} // namespace

int16_t DispatchCommand(plat::Hwnd window, uint16_t command, uint16_t notification, uint16_t control) {
    Session* s = SessionOf(window);
    // Done first, so that the button shows the press before a long command such as a batch dial
    // starts.
    if (notification == plat::kAcceleratorNotification) ShowAcceleratorsButton(s, command);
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
    case cmd::print: PrintCommand(s); break;
    case cmd::printerSetup: PrinterSetupDialog(s); break;
    case cmd::copy: CopySelection(s); break;
    case cmd::copyTo: CopyToCommand(s); break;
    case cmd::copyAll: CopyAll(s); break;
    case cmd::paste: PasteClipboard(s); break;
    case cmd::openLog: OpenLogCommand(s); break;
    case cmd::holdLog: LOG_LOGFUNC(s, nullptr, log_op::hold, 0); break;
    case cmd::closeLog: LOG_LOGFUNC(s, nullptr, log_op::close, 0); break;
    case cmd::about: AboutDialog(s); break;
    // The four share one call; the number passed along tells them apart.
    case cmd::helpIndex:
    case cmd::helpKeyboard:
    case cmd::helpCommands:
    case cmd::helpUsing: ShowHelp(window, command); break;
    case cmd::clear: VKKEY(s, vkkey::clearBuffer); break;
    case cmd::pasteFrom: PasteFromFile(s); break;
    // One entry point serves these four, again told apart by the number. Batch dialling and modem
    // initialisation have functions of their own.
    case cmd::connectLocal:
    case cmd::startScriptThenConnect:
    case cmd::dial:
    case cmd::autoAnswer: RunSessionCommand(window, command); break;
    case cmd::batchDial: RunBatchDialCommand(window); break;
    case cmd::initializeModem: InitializeModemCommand(window); break;
    case cmd::hangUp: HangUpCommand(s); break;
    case cmd::disconnectPort: DisconnectPort(s); break;
    case cmd::portSettings: PortCommand(s); break;
    case cmd::transmitBreak: TransmitBreak(s); break;
    case cmd::recordScript: RecordScriptCommand(s); break;
    case cmd::pauseRecording: ScriptRecord(kRecordPause, s, nullptr, 0); break;
    case cmd::stopRecording: ScriptRecord(kRecordStop, s, nullptr, 0); break;
    case cmd::scriptEditor: StartScriptEditor(s); break;
    // The one case that uses control. It is taken as a signed 16-bit value, so 0xFFFF arrives as
    // -1.
    case cmd::deviceStatus: DeviceStatusReply(s, int16_t(control)); break;
    case cmd::terminal: TerminalCommand(s); break;
    case cmd::functionKeys: FunctionKeysCommand(s); break;
    case cmd::scriptButtons: ScriptsCommand(s); break;
    case cmd::tools: ToolsCommand(s); break;
    case cmd::directory: DirectoryCommand(window); break;
    case cmd::sessionSettings: SessionCommand(s); break;
    case cmd::modemSettings: ModemCommand(window); break;
    case cmd::preferences: PreferencesCommand(s); break;
    case cmd::paths: PathsCommand(s); break;
    case cmd::windows: WindowsCommand(s); break;
    case cmd::hostSettings: HostSettingsCommand(s); break;
    case cmd::sendFile:
    case cmd::receiveFile: // the online loop runs it; an accelerator offline or while busy does nothing
        // The greying rule is asked here because an accelerator can send a command whose menu item
        // is greyed. The command is only stored, and a second one replaces a first that has not
        // been taken yet.
        if (!IsCommandGreyed(*s, command)) s->pendingTransfer = int16_t(command);
        break;
    default: break; // a command the program cannot carry out yet: its item stays greyed
    }
    return 1;
}
