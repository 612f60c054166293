#pragma once
// The real program's main window, started inside a test process and ended with the scope.
// A configuration file is made first, so start-up is not a first run (which asks for a port);
// start-up takes about two seconds (the pacing calibration). Offline, the Connect Local that
// start-up posts is taken out of the queue: local mode would hold every later pump inside
// its loop. A test of local mode starts it and ends it (see tests/online/local_mode.h).

#include "app/startup.h"
#include "common/session.h"
#include "platform/eventwait.h"
#include "platform/messages.h"
#include "platform/module.h"
#include "platform/profile.h"
#include "platform/queue.h"
#include "platform/testing.h"

#include <cstdio>
#include <string>

enum class StartIn { Offline, LocalMode };

class InProcessProgram {
public:
    explicit InProcessProgram(const char* commandLine = "", StartIn start = StartIn::Offline) {
        plat::initToolkit();
        std::string ini = std::string(plat::programDirectory()) + "/OSTRA.INI";
        if (FILE* f = std::fopen(ini.c_str(), "a")) std::fclose(f);
        m_started = plat::startLibraries() && StartProgram(commandLine, m_resources);
        if (m_started && start == StartIn::Offline) takeFirstCommand();
    }
    ~InProcessProgram() {
        FreeProgram(m_resources);
        plat::harness::pumpPending();
    }
    InProcessProgram(const InProcessProgram&) = delete;
    InProcessProgram& operator=(const InProcessProgram&) = delete;

    bool started() const { return m_started; }
    Session* session() const { return m_resources.session; }
    plat::Hwnd mainWindow() const { return m_resources.session ? m_resources.session->mainWindow : plat::Hwnd::None; }
    ProgramResources& resources() { return m_resources; }

private:
    // Dispatches what start-up queued, up to its first command, which is dropped.
    void takeFirstCommand() {
        plat::Message msg;
        while (plat::peekMessage(msg, plat::PeekMode::NoRemove) && msg.message != plat::wm::quit) {
            plat::peekMessage(msg, plat::PeekMode::Remove);
            if (msg.message == plat::wm::command && msg.hwnd == mainWindow()) break;
            plat::dispatchMessage(msg);
        }
        m_resources.session->activeSessionCommand = 0;
    }

    ProgramResources m_resources;
    bool m_started = false;
};
