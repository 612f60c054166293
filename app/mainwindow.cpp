#include "app/mainwindow.h"

#include "app/config.h"
#include "app/program_classes.h"
#include "comm/port_setup.h"
#include "common/session.h"
#include "platform/messages.h"
#include "platform/queue.h"
#include "platform/resources.h"
#include "platform/system.h"
#include "platform/timer.h"
#include "platform/window.h"

#include <cstdio>

namespace {

constexpr int16_t kShowMinimized = 2;
constexpr int16_t kShowMaximized = 3;
constexpr unsigned kTickTimer = 1;

struct Placement {
    uint32_t style;
    int x, y, width, height;
};

// Full-screen client size at (0, 0) unless the stored placement applies.
Placement ChoosePlacement(const Session* session) {
    Placement p{plat::ws::overlappedWindow | plat::ws::clipChildren, 0, 0,
                plat::getSystemMetrics(plat::SystemMetric::CxFullScreen),
                plat::getSystemMetrics(plat::SystemMetric::CyFullScreen)};
    if (session->showState == kShowMaximized) {
        p.style |= plat::ws::maximize;
    } else if (session->showState == kShowMinimized) {
        p.style |= plat::ws::minimize;
    } else {
        p.x = session->windowPlacement[0];
        p.y = session->windowPlacement[1];
        p.width = session->windowPlacement[2];
        p.height = session->windowPlacement[3];
    }
    return p;
}

plat::ShowCommand ShowCommandOf(int16_t showState) {
    switch (showState) {
    case kShowMinimized: return plat::ShowCommand::ShowMinimized;
    case kShowMaximized: return plat::ShowCommand::ShowMaximized;
    default: return plat::ShowCommand::ShowNormal;
    }
}

// A maximised window that kept exactly its stored rectangle gets no size
// notification from the platform, so it sends itself one to lay out its children.
void LayOutWhenPlacementUnchanged(Session* session, plat::Hwnd hwnd) {
    if (session->showState != kShowMaximized) return;
    plat::Rect r = plat::getWindowRect(hwnd);
    const int16_t* wp = session->windowPlacement;
    if (r.left == wp[0] && r.top == wp[1] && r.width() == wp[2] && r.height() == wp[3]) {
        plat::Rect client = plat::getClientRect(hwnd);
        plat::sendMessage(hwnd, plat::wm::size, plat::sizekind::maximized,
                          plat::LParam(plat::makeLong(uint16_t(client.width()), uint16_t(client.height()))));
    }
}

constexpr const char* kDefaultEntryTitle = "Ostrapine Test Line";
constexpr const char* kDefaultEntryNumber = "127.0.0.1:2323";

// A first run starts with the built-in directory entry and asks for a port that opens.
void ChooseFirstPort(Session* session) {
    std::snprintf(session->currentEntry.title, sizeof session->currentEntry.title, "%s", kDefaultEntryTitle);
    std::snprintf(session->currentEntry.phoneNumber, sizeof session->currentEntry.phoneNumber, "%s",
                  kDefaultEntryNumber);
    if (OpenPortChecked(session, -1)) ShowPortSettings(session);
}

} // namespace

Session* SessionOf(plat::Hwnd mainWindow) { return reinterpret_cast<Session*>(plat::getWindowLong(mainWindow, 0)); }

plat::Hwnd CreateMainWindow(Session* session) {
    session->instance = plat::kProgramInstance;
    ReadConfiguration(session);
    Placement p = ChoosePlacement(session);
    plat::Hwnd hwnd = plat::createWindow(kProgramName, kProgramName, p.style, p.x, p.y, p.width, p.height,
                                         plat::Hwnd::None, 0, session->instance, plat::LParam(session));
    if (hwnd == plat::Hwnd::None) return hwnd;
    plat::showWindow(hwnd, ShowCommandOf(session->showState));
    plat::updateWindow(hwnd);
    StartPacingAndTick(hwnd, session);
    LayOutWhenPlacementUnchanged(session, hwnd);
    if (session->firstRun) ChooseFirstPort(session);
    return hwnd;
}

plat::LResult WNDPROC(plat::Hwnd hwnd, uint16_t message, plat::WParam wParam, plat::LParam lParam) {
    switch (message) {
    case plat::wm::create:
        return OnMainWindowCreate(
            hwnd, reinterpret_cast<Session*>(reinterpret_cast<const plat::CreateStruct*>(lParam)->createParam));
    case plat::wm::destroy: { // the quit message carries the exit status (a command-line script's EXIT code)
        const Session* session = SessionOf(hwnd);
        plat::killTimer(hwnd, kTickTimer);
        plat::postQuitMessage(session ? session->exitStatus : 0);
        return 0;
    }
    case plat::wm::size:
        if (Session* session = SessionOf(hwnd); session && wParam != plat::sizekind::minimized)
            LayOutChildren(session, lParam);
        return 0;
    default: return plat::defWindowProc(hwnd, message, wParam, lParam);
    }
}
