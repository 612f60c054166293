/*
 * Gives the bar tests a parent window that records what the bars send it. Each Host clears the
 * shared log, creates a window and stores the address of its zeroed Session in the window data.
 * HostProc then appends command and menuSelect messages to the log and passes the rest to the
 * default procedure. The tests read the result through Log or Commands.
 */
#pragma once
// A main window for the bars to sit in: it keeps a Session in its window data, as the
// program's main window does, and records the commands and help-line messages it is sent.

#include "../support/zeroed_session.h"
#include "kit/bars/bars_api.h"
#include "kit/library.h"
#include "platform/eventwait.h"
#include "platform/messages.h"
#include "platform/module.h"
#include "platform/resources.h"
#include "platform/testing.h"
#include "platform/window.h"

#include <memory>
#include <vector>

namespace bartest {

struct Received {
    uint16_t message;
    plat::WParam wParam;
    plat::LParam lParam;
};

// One log serves the whole test program, because HostProc has no other place to report to.
inline std::vector<Received>& Log() {
    static std::vector<Received> log;
    return log;
}

inline plat::LResult HostProc(plat::Hwnd hwnd, uint16_t message, plat::WParam wParam, plat::LParam lParam) {
    if (message == plat::wm::command || message == plat::wm::menuSelect) {
        Log().push_back({message, wParam, lParam});
        return 0;
    }
    return plat::defWindowProc(hwnd, message, wParam, lParam);
}

inline std::vector<plat::WParam> Commands() {
    std::vector<plat::WParam> out;
    for (const Received& r : Log())
        if (r.message == plat::wm::command) out.push_back(r.wParam);
    return out;
}

struct Host {
    std::unique_ptr<Session> session = ZeroedSession();
    plat::Hwnd window = plat::Hwnd::None;

    explicit Host(int width = 800, int height = 500) {
        // Runs for the first Host only, as the window class and the libraries are needed once per
        // process.
        static const bool started = [] {
            plat::initToolkit();
            plat::WindowClass wc;
            wc.name = "BarHost";
            wc.proc = HostProc;
            // Room for the 64-bit Session pointer written at offset 0.
            wc.extraBytes = 8;
            wc.instance = plat::kProgramInstance;
            return plat::registerClass(wc) && plat::startLibraries();
        }();
        (void)started;
        Log().clear();
        window = plat::createWindow("BarHost", "bars", plat::ws::overlappedWindow, 0, 0, width, height,
                                    plat::Hwnd::None, 0, plat::kProgramInstance);
        plat::setWindowLong(window, 0, reinterpret_cast<plat::LParam>(session.get()));
        session->mainWindow = window;
        plat::showWindow(window, plat::ShowCommand::ShowNormal);
    }
    // The window goes first: members are destroyed after this body, so the Session still exists
    // while the window and its bars close.
    ~Host() { plat::destroyWindow(window); }
    int width() const { return plat::getClientRect(window).right; }
};

// Each value is cut to 16 bits, the first in the low word: a position's x and y, or a layout's
// width and top.
inline plat::LParam Pack(int low, int high) { return plat::LParam(plat::makeLong(uint16_t(low), uint16_t(high))); }

} // namespace bartest
