#pragma once
// The real program's main window, started inside a test process and ended with the scope.
// A configuration file is made first, so start-up is not a first run (which asks for a port);
// start-up takes about two seconds (the pacing calibration).

#include "app/startup.h"
#include "common/session.h"
#include "platform/eventwait.h"
#include "platform/module.h"
#include "platform/profile.h"
#include "platform/testing.h"

#include <cstdio>
#include <string>

class InProcessProgram {
public:
    explicit InProcessProgram(const char* commandLine = "") {
        plat::initToolkit();
        std::string ini = std::string(plat::programDirectory()) + "/OSTRA.INI";
        if (FILE* f = std::fopen(ini.c_str(), "a")) std::fclose(f);
        m_started = plat::startLibraries() && StartProgram(commandLine, m_resources);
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
    ProgramResources m_resources;
    bool m_started = false;
};
