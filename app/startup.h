#pragma once
// Program start-up and shutdown: the one instance, the window classes, the Session and its
// two buffers, the command line, the main window, the message loop and the frees at quit.

#include "platform/types.h"

#include <cstdint>

struct Session;

// What start-up allocated, freed again by FreeProgram.
struct ProgramResources {
    Session* session = nullptr;
    plat::HGlobal sessionBlock = plat::HGlobal::None;
    plat::HGlobal workBlock = plat::HGlobal::None;
    plat::HGlobal readBlock = plat::HGlobal::None;
    plat::HAccel accelerators = plat::HAccel::None;
};

// What the command line asks for.
struct CommandLine {
    bool traceOn = false;
    char script[14] = {}; // the last "-s" name, at most 13 characters; empty for none
    char scriptPath[256] = {}; // the same name whole (a path to the script)
};
CommandLine ParseCommandLine(const char* line);

// The program: returns the exit code (the quit message's parameter; 0 when start-up fails
// or another instance runs).
int ProgramEntry(int argc, char** argv);

// Start-up after the one-instance check: classes, Session and buffers, accelerators, main
// window, command line, the first command posted. False (everything freed) on failure.
bool StartProgram(const char* commandLine, ProgramResources& resources);
// Takes, translates and dispatches messages until the quit message; returns its parameter.
int RunMessageLoop(plat::Hwnd mainWindow, plat::HAccel accelerators);
// Destroys the main window if it still exists, then frees what StartProgram allocated.
void FreeProgram(ProgramResources& resources);
