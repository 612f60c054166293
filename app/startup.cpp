#include "app/startup.h"

#include "app/closing.h"
#include "app/mainwindow.h"
#include "app/program_classes.h"
#include "app/program_icons.h"
#include "comm/crc_tables.h"
#include "common/session.h"
#include "dialogs/color_box.h"
#include "dialogs/terminal_font.h"
#include "kit/terminal/terminal_api.h"
#include "platform/eventwait.h"
#include "platform/memory.h"
#include "platform/menu.h"
#include "platform/messages.h"
#include "platform/module.h"
#include "platform/msgbox.h"
#include "platform/queue.h"
#include "platform/resources.h"
#include "platform/snapshot.h"
#include "platform/system.h"
#include "platform/window.h"

#include <cstring>
#include <string>

namespace {

constexpr uint32_t kSessionBytes = 3551;
constexpr uint32_t kBufferBytes = 16384;
constexpr unsigned kAcceleratorTable = 2010;
constexpr uint16_t kConnectLocal = 1549;
constexpr uint16_t kStartScriptThenConnect = 1594;

// A zero-filled movable block, locked for the life of the program.
void* AllocateLocked(uint32_t size, plat::HGlobal& block) {
    block = plat::globalAlloc(plat::gmem::moveable | plat::gmem::zeroInit, size);
    return block == plat::HGlobal::None ? nullptr : plat::globalLock(block);
}

void FreeLocked(plat::HGlobal& block) {
    if (block == plat::HGlobal::None) return;
    plat::globalUnlock(block);
    plat::globalFree(block);
    block = plat::HGlobal::None;
}

// The Session, zero-filled, and its two 16 KB buffers. The block is sized for the record as
// it is here (pointers are wider than they were), at least the record's stored size.
bool AllocateSession(ProgramResources& r) {
    void* memory = AllocateLocked(std::max<uint32_t>(sizeof(Session), kSessionBytes), r.sessionBlock);
    if (!memory) return false;
    r.session = new (memory) Session;
    std::memset(static_cast<void*>(r.session), 0, sizeof(Session));
    r.session->workBuffer = static_cast<uint8_t*>(AllocateLocked(kBufferBytes, r.workBlock));
    r.session->readBuffer = static_cast<uint8_t*>(AllocateLocked(kBufferBytes, r.readBlock));
    return r.session->workBuffer && r.session->readBuffer;
}

// Keeps the script named on the command line, if any, to run once the program is up.
void ApplyCommandLine(Session* session, const char* commandLine) {
    session->pendingScript[0] = '\0';
    session->scriptFromCommandLine = 0;
    CommandLine parsed = ParseCommandLine(commandLine);
    std::strcpy(session->pendingScript, parsed.script);
    std::strcpy(session->commandLineScript, parsed.scriptPath);
    session->scriptFromCommandLine = parsed.script[0] ? 1 : 0;
}

void PostFirstCommand(Session* session) {
    if (session->exitRequested) return; // closed or told to quit while it started: it ends
    if (session->portSettings.portIndex == -1) {
        session->portSettings.portIndex = 0;
        session->pendingScript[0] = '\0';
        return;
    }
    session->closePortAfterSession = 0;
    session->activeSessionCommand = kConnectLocal;
    uint16_t command = session->pendingScript[0] ? kStartScriptThenConnect : kConnectLocal;
    plat::postMessage(session->mainWindow, plat::wm::command, command, 0);
}

// The snapshot's dump of the main window shows the command line start-up parsed: what the
// toolkit left of the arguments.
std::string g_commandLine;

void CommandLineDetail(plat::Hwnd, std::string& out) { out += "  command line=\"" + g_commandLine + "\"\n"; }

std::string JoinArguments(int argc, char** argv) {
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) line += ' ';
        line += argv[i];
    }
    return line;
}

} // namespace

bool StartProgram(const char* commandLine, ProgramResources& r) {
    g_commandLine = commandLine ? commandLine : "";
    plat::setSnapshotDetail(kProgramName, CommandLineDetail);
    RegisterProgramIcons();
    if (!RegisterProgramClasses()) return false;
    if (!AllocateSession(r)) {
        FreeProgram(r);
        return false;
    }
    r.accelerators = plat::loadAccelerators(plat::kProgramInstance, kAcceleratorTable);
    if (CreateMainWindow(r.session) == plat::Hwnd::None) {
        FreeProgram(r);
        return false;
    }
    ApplyCommandLine(r.session, commandLine);
    PostFirstCommand(r.session);
    return true;
}

// Each message goes to the accelerator table for the main window first. Between messages
// nothing of the program runs, so an exit asked for while a command ran happens here.
int RunMessageLoop(plat::Hwnd mainWindow, plat::HAccel accelerators) {
    plat::Message msg;
    for (;;) {
        FinishOwedExit(mainWindow);
        if (!plat::getMessage(msg)) break;
        if (plat::translateAccelerator(mainWindow, accelerators, msg)) continue;
        plat::translateMessage(msg);
        plat::dispatchMessage(msg);
    }
    return int(msg.wParam);
}

void FreeProgram(ProgramResources& r) {
    if (r.session && plat::isWindow(r.session->mainWindow)) plat::destroyWindow(r.session->mainWindow);
    if (r.session) {
        BUFMGR(scrollback_op::release, r.session, 0, nullptr);
        BLKSCRMGR(screen_op::release, r.session, 0, 0);
        FreeTerminalFont(r.session);
        FreeCrcTables(r.session);
        FreeLocked(r.readBlock);
        FreeLocked(r.workBlock);
        r.session = nullptr;
        FreeLocked(r.sessionBlock);
    }
    plat::unregisterClass(kColorBoxClass, plat::kProgramInstance);
    plat::unregisterClass(kProgramName, plat::kProgramInstance);
}

int ProgramEntry(int argc, char** argv) {
    plat::initToolkit(argc, argv); // what the toolkit takes is gone from argc and argv
    if (!plat::claimSingleInstance()) {
        plat::messageBeep(0);
        return 0;
    }
    if (!plat::startLibraries()) return 0;
    // Armed before start-up, which can wait in a dialog on a first run.
    plat::armTimersFromEnvironment();
    ProgramResources resources;
    std::string commandLine = JoinArguments(argc, argv);
    if (!StartProgram(commandLine.c_str(), resources)) {
        plat::stopLibraries();
        return 0;
    }
    int exitCode = RunMessageLoop(resources.session->mainWindow, resources.accelerators);
    FreeProgram(resources);
    plat::stopLibraries();
    return exitCode;
}
