/*
 * Gives each communication test a fresh session wired to real windows, and removes both
 * afterwards. Window procedures and timer callbacks receive no fixture pointer, so the session,
 * the recorded status messages and the pending callbacks are kept in file-level variables. Because
 * of that, one fixture, one progress dialog and one awaited dialog can be active at a time. Work
 * that must happen inside a modal loop gets there by a posted message or by a timer on the main
 * window.
 */
#include "comm_fixture.h"

#include "comm/comm_op.h"
#include "common/program_messages.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/eventwait.h"
#include "platform/messages.h"
#include "platform/queue.h"
#include "platform/testing.h"
#include "platform/timer.h"
#include "platform/window.h"

#include <chrono>
#include <cstdlib>
#include <cstring>

namespace {

Session* g_session = nullptr;

// Timer 1 fires every 1000 ms, so a countdown of 3 reaches 0 after about three seconds and then
// stays there. The session check covers messages that arrive while no test is set up.
plat::LResult testMainProc(plat::Hwnd hwnd, uint16_t message, plat::WParam wParam, plat::LParam lParam) {
    if (message == plat::wm::timer && wParam == 1 && g_session && g_session->timeoutCountdown > 0)
        --g_session->timeoutCountdown;
    return plat::defWindowProc(hwnd, message, wParam, lParam);
}

std::vector<unsigned> g_statusStrings;
std::vector<std::string> g_statusTexts;

plat::LResult statusProc(plat::Hwnd hwnd, uint16_t message, plat::WParam wParam, plat::LParam lParam) {
    if (message == um::showString) {
        // The string number travels in the high word of lParam; the low word is not recorded.
        g_statusStrings.push_back(plat::hiWord(uint32_t(lParam)));
        return 0;
    }
    if (message == um::showText) {
        // The text is copied into a std::string, so the record does not depend on the sender's
        // buffer after the message.
        g_statusTexts.push_back(reinterpret_cast<const char*>(lParam));
        return 0;
    }
    return plat::defWindowProc(hwnd, message, wParam, lParam);
}

} // namespace

std::vector<unsigned>& CommFixture::statusStrings() { return g_statusStrings; }
std::vector<std::string>& CommFixture::statusTexts() { return g_statusTexts; }

void CommFixture::SetUp() {
    plat::initToolkit();
    // SetUp runs for every test, but the window classes last for the whole process and are
    // registered once.
    static bool registered = false;
    if (!registered) {
        plat::WindowClass main{"CommTestMain", testMainProc};
        plat::WindowClass status{"CommTestStatus", statusProc};
        plat::registerClass(main);
        plat::registerClass(status);
        registered = true;
    }
    m_session = std::make_unique<Session>();
    s = m_session.get();
    g_session = s;
    // The session keeps raw pointers into these two vectors, so they must not be resized after
    // this.
    m_work.assign(16384, 0);
    m_read.assign(16384, 0);
    s->workBuffer = m_work.data();
    s->readBuffer = m_read.data();
    // -1 stands for no open port; TearDown closes the port only when this has changed.
    s->commId = -1;
    s->inQueueSize = s->outQueueSize = 16384;
    s->windowsVersion = 0x030A;
    s->mainWindow = plat::createWindow("CommTestMain", "Ostrapine", plat::ws::overlappedWindow, 0, 0, 300, 200,
                                       plat::Hwnd::None, 0, plat::HInstance{1});
    s->statusBar =
        plat::createWindow("CommTestStatus", "", plat::ws::child, 0, 0, 300, 20, s->mainWindow, 10, plat::HInstance{1});
    plat::setTimer(s->mainWindow, 1, 1000);
    statusStrings().clear();
    statusTexts().clear();
}

// The port is closed while its session and main window still exist. Remaining messages are pumped
// before g_session is cleared, and the session object itself outlives this method.
void CommFixture::TearDown() {
    if (s->commId != -1) CommOp(OpClose, s, nullptr, 0);
    plat::killTimer(s->mainWindow, 1);
    plat::destroyWindow(s->mainWindow);
    plat::harness::pumpPending();
    g_session = nullptr;
}

// The mapping has to be in the environment before the port is opened. For comNumber 3 it goes into
// OSTRA_COM3 and the port index becomes 2. The variable stays set after the test.
int16_t CommFixture::openMapped(int comNumber, const std::string& mapping) {
    setenv(("OSTRA_COM" + std::to_string(comNumber)).c_str(), mapping.c_str(), 1);
    s->portSettings.portIndex = int16_t(comNumber - 1);
    return CommOp(OpOpen, s, nullptr, 0);
}

void CommFixture::pressKey(uint16_t virtualKey, char text) {
    plat::setFocus(s->mainWindow);
    plat::harness::typeKey(virtualKey, text);
}

bool CommFixture::pumpUntil(const std::function<bool()>& done, int timeoutMs) {
    return plat::harness::pumpUntil(done, timeoutMs);
}

std::string CommFixture::fieldText(plat::Hwnd dialog) {
    // The buffer holds 63 characters and a NUL, so a longer field text comes back cut.
    char text[64] = {};
    plat::getDlgItemText(dialog, kLastErrorField, text, sizeof text);
    return text;
}

namespace {

constexpr uint16_t kRunBody = plat::wm::user + 1;
const std::function<void(plat::Hwnd)>* g_body = nullptr;

plat::LResult progressProc(plat::Hwnd dialog, uint16_t message, plat::WParam, plat::LParam) {
    if (message == plat::wm::initDialog) {
        // The body is posted rather than run here, so it starts from the modal loop, once the
        // dialog has finished initialising.
        plat::postMessage(dialog, kRunBody, 0, 0);
        return 1;
    }
    if (message == kRunBody) {
        (*g_body)(dialog);
        plat::endDialog(dialog, 1);
        return 1;
    }
    return 0;
}

const plat::ControlTemplate kProgressControls[] = {
    {plat::ControlKind::Static, plat::kNoId, "Last Error:", 4, 4, 40, 8},
    {plat::ControlKind::Static, CommFixture::kLastErrorField, "", 48, 4, 120, 8},
};
const plat::DialogTemplate kProgressTemplate{"Progress", 0, 0, 180, 20, kProgressControls};

} // namespace

void CommFixture::runInProgressDialog(const std::function<void(plat::Hwnd)>& body) {
    // Only the address is kept. That is enough because the modal call returns after the body has
    // run, while the caller's function is still alive.
    g_body = &body;
    ASSERT_EQ(plat::dialogBoxIndirect(kProgressTemplate, s->mainWindow, progressProc), 1);
    g_body = nullptr;
}

namespace {

std::function<void(plat::Hwnd)> g_user;
const char* g_title = nullptr;

// The title must match exactly and fit in 63 characters. The isDialog test passes over ordinary
// windows that bear the same title.
plat::Hwnd dialogTitled(const char* title) {
    for (plat::Hwnd w : plat::harness::allWindows()) {
        char text[64] = {};
        plat::getWindowText(w, text, sizeof text);
        if (std::strcmp(text, title) == 0 && plat::isDialog(w)) return w;
    }
    return plat::Hwnd::None;
}

} // namespace

// Returns at once and looks for the dialog every 50 ms, so call it before the code that opens the
// dialog. The title's pointer is stored, not its text, so it must stay valid until then; a literal
// does. A second call replaces the first.
void CommFixture::whenDialogShown(const char* title, std::function<void(plat::Hwnd)> user) {
    g_title = title;
    g_user = std::move(user);
    plat::setTimer(s->mainWindow, 77, 50, [](plat::Hwnd hwnd, uint16_t, unsigned id, uint32_t) {
        const plat::Hwnd dialog = dialogTitled(g_title);
        if (dialog == plat::Hwnd::None) return;
        // The timer is stopped before the callback runs, since a callback that pumps messages
        // could otherwise be entered again by the next tick.
        plat::killTimer(hwnd, id);
        g_user(dialog);
    });
}
