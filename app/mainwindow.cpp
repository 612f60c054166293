#include "app/mainwindow.h"

#include "app/closing.h"
#include "app/command_numbers.h"
#include "app/commands.h"
#include "app/config.h"
#include "app/menu_state.h"
#include "app/program_classes.h"
#include "app/tick.h"
#include "app/tool_bar.h"
#include "comm/port_setup.h"
#include "common/program_messages.h"
#include "common/session.h"
#include "kit/terminal/terminal_api.h"
#include "modem/program_files.h"
#include "platform/clipboard.h"
#include "platform/keyboard.h"
#include "platform/menu.h"
#include "platform/messages.h"
#include "platform/msgbox.h"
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
    PrepareDialingFiles(session);
    return hwnd;
}

namespace {

void OnClipboardChanged(Session* s, plat::Hwnd hwnd, uint16_t message, plat::WParam wParam, plat::LParam lParam) {
    const int16_t had = s->clipboardHasText;
    s->clipboardHasText = plat::isClipboardFormatAvailable(plat::cf::text) ? 1 : 0;
    if (s->clipboardHasText != had) RefreshToolButton(s, cmd::paste);
    if (s->nextClipboardViewer != plat::Hwnd::None) plat::sendMessage(s->nextClipboardViewer, message, wParam, lParam);
}

void OnClipboardChainChanged(Session* s, uint16_t message, plat::WParam wParam, plat::LParam lParam) {
    if (plat::Hwnd(wParam) == s->nextClipboardViewer)
        s->nextClipboardViewer = plat::Hwnd(lParam);
    else if (s->nextClipboardViewer != plat::Hwnd::None)
        plat::sendMessage(s->nextClipboardViewer, message, wParam, lParam);
}

// The window's screen rectangle, kept for the next start while it is neither minimised
// nor maximised.
void StorePlacement(Session* s, plat::Hwnd hwnd) {
    if (plat::isIconic(hwnd) || plat::isZoomed(hwnd)) return;
    const plat::Rect r = plat::getWindowRect(hwnd);
    s->windowPlacement[0] = int16_t(r.left);
    s->windowPlacement[1] = int16_t(r.top);
    s->windowPlacement[2] = int16_t(r.width());
    s->windowPlacement[3] = int16_t(r.height());
}

// The screen saver stays off while online; a busy program refuses the window's own commands.
bool RefuseSystemCommand(Session* s, plat::Hwnd hwnd, plat::WParam command) {
    if (command == plat::sc::screenSave && s->online) return true;
    if (s->commandBusy && !plat::isIconic(hwnd)) {
        plat::messageBeep(0);
        return true;
    }
    return false;
}

// Keys move the view through the scroll-back while Scroll Lock is off (with it on, the
// online loop sends them to the far side). Any key but Ctrl and Insert, which begin Copy
// and Paste, ends a selection.
void OnKeyDown(Session* s, plat::WParam key) {
    if (!s->scrollbackIndex) return;
    if (key != plat::vk::control && key != plat::vk::insert) CLEANUPRECTQ(s);
    if (!plat::isKeyToggled(plat::vk::scrollLock)) VKKEY(s, int16_t(key));
}

} // namespace

plat::LResult WNDPROC(plat::Hwnd hwnd, uint16_t message, plat::WParam wParam, plat::LParam lParam) {
    if (message == plat::wm::create)
        return OnMainWindowCreate(
            hwnd, reinterpret_cast<Session*>(reinterpret_cast<const plat::CreateStruct*>(lParam)->createParam));
    Session* session = SessionOf(hwnd);
    if (!session) return plat::defWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
    case plat::wm::destroy:
        plat::killTimer(hwnd, kTickTimer);
        // The quit carries the exit status (a command-line script's EXIT code); one that
        // arrived inside a wait is still queued, with its own.
        if (!session->quitReceived) plat::postQuitMessage(session->exitStatus);
        return 0;
    case plat::wm::size:
        CLEANUPRECTQ(session);
        if (wParam == plat::sizekind::minimized) return 0;
        LayOutChildren(session, wParam, lParam);
        if (wParam != plat::sizekind::maximized) StorePlacement(session, hwnd);
        return 0;
    case plat::wm::close: OnClose(hwnd); return 0;
    // The query only answers; the shutdown waits for the desktop's word that the session
    // really ends, since another program may still refuse.
    case plat::wm::queryEndSession:
        if (!ProgramBusy(*session)) return 1;
        RequestExitAfterSession(hwnd);
        session->endSessionPending = 1;
        return 0;
    case plat::wm::endSession:
        if (!wParam) return 0;
        session->endSessionPending = 1; // the desktop is ending: nobody is asked
        if (CloseProgram(hwnd)) plat::destroyWindow(hwnd);
        return 0;
    case plat::wm::move: StorePlacement(session, hwnd); return 0;
    case plat::wm::command:
        return DispatchCommand(hwnd, uint16_t(wParam), plat::hiWord(uint32_t(lParam)), plat::loWord(uint32_t(lParam)));
    case plat::wm::timer:
        if (wParam == kTickTimer) Tick(session);
        return 0;
    case plat::wm::initMenuPopup: EnableMenuItems(*session, plat::HMenu(wParam)); return 0;
    case plat::wm::menuSelect:
        ShowMenuDescription(session, uint16_t(wParam), plat::loWord(uint32_t(lParam)),
                            plat::HMenu(plat::hiWord(uint32_t(lParam))));
        return 0;
    case plat::wm::keyDown: OnKeyDown(session, wParam); return 0;
    case plat::wm::setFocus:
        CARETSUPPORT(caret_op::create, session, 0, 0, 0);
        CARETSUPPORT(caret_op::show, session, 0, 0, 0);
        return 0;
    case plat::wm::killFocus:
        CARETSUPPORT(caret_op::destroy, session, 0, 0, 0);
        plat::sendMessage(session->terminalWindow, message, wParam, lParam);
        return 0;
    case plat::wm::drawClipboard: OnClipboardChanged(session, hwnd, message, wParam, lParam); return 0;
    case plat::wm::changeCbChain: OnClipboardChainChanged(session, message, wParam, lParam); return 0;
    case plat::wm::sysCommand:
        if (RefuseSystemCommand(session, hwnd, wParam)) return 1;
        return plat::defWindowProc(hwnd, message, wParam, lParam);
    case um::bufferCleared:
        RefreshToolButton(session, cmd::clear);
        RefreshToolButton(session, cmd::print);
        return 0;
    case um::selectionChanged: RefreshToolButton(session, cmd::copy); return 0;
    default: return plat::defWindowProc(hwnd, message, wParam, lParam);
    }
}
