// The real program in local mode: what is typed reaches the port and what arrives is shown;
// a paste arrives whole; Transmit Break reaches the far side once per request.

#include "local_mode.h"

#include "app/command_numbers.h"
#include "comm/pacing.h"
#include "comm/port_setup.h"
#include "kit/terminal/standalone_api.h"
#include "platform/clipboard.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/keyboard.h"
#include "platform/memory.h"
#include "platform/module.h"
#include "platform/msgbox.h"
#include "tests/support/file_text.h"
#include "tests/support/loopback_listener.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace plat;

namespace {

std::string Screen(Session* s) { return ScreenText(s, false, ScreenTextKind::Characters); }

long FileSize(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? long(st.st_size) : -1;
}

// Puts text (the program's 8-bit codes, CR LF line ends) on the clipboard.
void SetClipboard(Hwnd owner, const std::string& text) {
    HGlobal block = globalAlloc(gmem::moveable, uint32_t(text.size() + 1));
    std::memcpy(globalLock(block), text.c_str(), text.size() + 1);
    globalUnlock(block);
    ASSERT_TRUE(openClipboard(owner));
    emptyClipboard();
    setClipboardData(cf::text, block);
    closeClipboard();
}

TEST(LocalMode, AtzTypedOnTheBuiltInModemShowsOk) {
    setenv("OSTRA_COM1", "modem", 1);
    InProcessProgram program;
    ASSERT_TRUE(program.started());
    Session* s = program.session();
    bool typed = false;
    const bool shown = localmode::runUntil(
        program,
        [&] {
            if (!typed && s->online) {
                harness::typeText("ATZ\r");
                typed = true;
            }
            return Screen(s).find("\nOK") != std::string::npos;
        },
        10000);
    EXPECT_TRUE(shown) << Screen(s);
    EXPECT_NE(Screen(s).find("ATZ"), std::string::npos) << "the modem echoes what was typed";
    EXPECT_EQ(s->commId, -1) << "Disconnect Port closed the port";
    EXPECT_EQ(s->activeSessionCommand, 0);
}

// A far side that keeps everything it receives, and starts taking it only after a second:
// the paste must arrive whole and in order, however much faster the program types than the
// far side takes it.
TEST(LocalMode, AMegabytePasteArrivesCompleteAndInOrder) {
    const std::string received = std::string(programDirectory()) + "/pasted.bin";
    std::remove(received.c_str());
    const std::string far = "exec:stty raw -echo; echo READY; sleep 1; exec cat > " + received;
    setenv("OSTRA_COM1", far.c_str(), 1);
    std::string text;
    for (int line = 0; text.size() < 1 << 20; ++line) text += "line " + std::to_string(line) + " of the paste\r\n";
    InProcessProgram program;
    ASSERT_TRUE(program.started());
    Session* s = program.session();
    bool pasted = false;
    localmode::runUntil(
        program,
        [&] {
            if (!pasted && Screen(s).find("READY") != std::string::npos) {
                SetClipboard(s->mainWindow, text);
                sendMessage(s->mainWindow, wm::command, cmd::paste, 0);
                pasted = true;
            }
            return pasted && s->pasteSource == HGlobal::None && FileSize(received) >= long(text.size());
        },
        60000);
    ASSERT_TRUE(pasted) << Screen(s);
    EXPECT_EQ(FileSize(received), long(text.size()));
    EXPECT_TRUE(FileText(received) == text) << "the far side received the paste out of order or changed";
}

// Escape stops a paste at the next character; what was collected still goes out.
TEST(LocalMode, EscapeStopsAPaste) {
    const std::string received = std::string(programDirectory()) + "/stopped.bin";
    std::remove(received.c_str());
    const std::string far = "exec:stty raw -echo; echo READY; exec cat > " + received;
    setenv("OSTRA_COM1", far.c_str(), 1);
    const std::string text(4 << 20, 'x');
    InProcessProgram program;
    ASSERT_TRUE(program.started());
    Session* s = program.session();
    bool pasted = false, escaped = false;
    localmode::runUntil(
        program,
        [&] {
            if (!pasted && Screen(s).find("READY") != std::string::npos) {
                SetClipboard(s->mainWindow, text);
                sendMessage(s->mainWindow, wm::command, cmd::paste, 0);
                pasted = true;
            } else if (pasted && !escaped && s->pastePosition > 0) {
                harness::typeKey(vk::escape);
                escaped = true;
            }
            return escaped && s->pasteSource == HGlobal::None;
        },
        20000);
    EXPECT_TRUE(escaped);
    EXPECT_EQ(s->pasteSource, HGlobal::None) << "Escape ended the paste";
    EXPECT_LT(FileSize(received), long(text.size()));
}

// A telnet far side of our own: it sees the break as the telnet BREAK command.
class BreakListener {
public:
    BreakListener() { m_listen = ListenOnLoopback(m_port, 1, SOCK_NONBLOCK); }
    ~BreakListener() {
        if (m_peer >= 0) close(m_peer);
        close(m_listen);
    }
    int port() const { return m_port; }
    // Everything received so far.
    const std::string& received() {
        if (m_peer < 0) {
            m_peer = accept(m_listen, nullptr, nullptr);
            if (m_peer >= 0) fcntl(m_peer, F_SETFL, O_NONBLOCK);
        }
        char buffer[512];
        for (ssize_t n; m_peer >= 0 && (n = read(m_peer, buffer, sizeof buffer)) > 0;)
            m_received.append(buffer, size_t(n));
        return m_received;
    }
    int breaks() {
        const std::string& r = received();
        int count = 0;
        for (size_t at = r.find("\xFF\xF3"); at != std::string::npos; at = r.find("\xFF\xF3", at + 2)) ++count;
        return count;
    }

private:
    int m_listen = -1, m_peer = -1, m_port = 0;
    std::string m_received;
};

TEST(LocalMode, AltKTwiceQuicklySendsOneBreakAndLeavesTheRunningWaitItsTime) {
    BreakListener far;
    const std::string port = "telnet:127.0.0.1:" + std::to_string(far.port());
    setenv("OSTRA_COM1", port.c_str(), 1);
    InProcessProgram program;
    ASSERT_TRUE(program.started());
    Session* s = program.session();
    bool pressed = false;
    int32_t countdownAfter = -1;
    localmode::runUntil(
        program,
        [&] {
            if (!pressed && s->online) {
                harness::typeKey(uint16_t('K'), 0, harness::mod::alt);
                harness::typeKey(uint16_t('K'), 0, harness::mod::alt);
                pressed = true;
                return false;
            }
            return pressed && far.breaks() > 0;
        },
        10000);
    EXPECT_EQ(far.breaks(), 1);
    // A break given inside another wait leaves that wait's countdown alone.
    s->timeoutCountdown = 30;
    sendMessage(s->mainWindow, wm::command, cmd::transmitBreak, 0);
    countdownAfter = s->timeoutCountdown;
    EXPECT_GE(countdownAfter, 28);
    s->timeoutCountdown = 0;
}

// The command line's script starts first; one that cannot start leaves plain local mode.
// Headless, a command-line script that cannot start ends the run with status 70, and the
// menus do not stay greyed for a script that never ran.
TEST(LocalMode, AScriptThatCannotStartEndsTheHeadlessRunWithStatus70) {
    setenv("OSTRA_COM1", "modem", 1);
    const std::string missing = std::string(programDirectory()) + "/none.osp";
    std::remove(missing.c_str());
    InProcessProgram program("-snone.osp", StartIn::LocalMode);
    ASSERT_TRUE(program.started());
    Session* s = program.session();
    ASSERT_TRUE(localmode::runUntil(
        program, [&] { return s->exitRequested != 0; }, 10000, false));
    EXPECT_EQ(s->exitStatus, 70);
    EXPECT_EQ(s->scriptActive, 0);
}

// A script button does nothing while a script runs: the running one is not started over.
TEST(LocalMode, AScriptButtonWaitsWhileAScriptRuns) {
    InProcessProgram program;
    ASSERT_TRUE(program.started());
    Session* s = program.session();
    std::snprintf(s->scriptButtonName[0], sizeof s->scriptButtonName[0], "second.osp");
    std::snprintf(s->pendingScript, sizeof s->pendingScript, "first.osp");
    s->scriptActive = 1;
    sendMessage(s->mainWindow, wm::command, cmd::firstScriptButton, LParam(makeLong(0, kAcceleratorNotification)));
    EXPECT_STREQ(s->pendingScript, "first.osp");
    s->scriptActive = 0;
}

// The user dials by typing to the built-in modem, after the tick has started watching the
// carrier: once connected, what is typed reaches the host and the session stays in local mode.
TEST(LocalMode, ADialTypedToTheModemReachesTheHost) {
    BreakListener host;
    setenv("OSTRA_COM1", "modem", 1);
    InProcessProgram program;
    ASSERT_TRUE(program.started());
    Session* s = program.session();
    const std::string dial = "ATDT127.0.0.1:" + std::to_string(host.port()) + "\r";
    int stage = 0;
    localmode::runUntil(
        program,
        [&] {
            const std::string screen = Screen(s);
            if (stage == 0 && s->online && s->carrierWatch == 255) {
                harness::typeText(dial.c_str());
                stage = 1;
            } else if (stage == 1 && screen.find("CONNECT") != std::string::npos) {
                harness::typeText("hello host");
                stage = 2;
            }
            return stage == 2 && host.received().find("hello host") != std::string::npos;
        },
        25000);
    EXPECT_EQ(stage, 2) << Screen(s);
    EXPECT_NE(host.received().find("hello host"), std::string::npos) << Screen(s);
}

constexpr unsigned kDialogTimer = 79;
constexpr unsigned kSpeedList = 276;

// Answers the Port dialog with the speed of row 2 of its list, then OK.
void AnswerPortDialog(Hwnd hwnd, uint16_t, unsigned id, uint32_t) {
    const Hwnd dialog = harness::findWindow(controlclass::dialog, "Port...");
    if (dialog == Hwnd::None) return;
    killTimer(hwnd, id);
    sendDlgItemMessage(dialog, kSpeedList, cb::setCurSel, 2, 0);
    sendMessage(dialog, wm::command, id::ok, 0);
}

// Port... in local mode: the new settings apply to the open port at once.
TEST(LocalMode, PortSettingsChangedOnlineApplyToTheOpenPort) {
    setenv("OSTRA_COM1", "modem", 1);
    InProcessProgram program;
    ASSERT_TRUE(program.started());
    Session* s = program.session();
    const int16_t speedBefore = s->portSettings.SpeedCode;
    std::string setupAfter;
    int16_t commIdAfter = -1;
    bool opened = false; // the watch fires again while the dialog is up
    localmode::runUntil(
        program,
        [&] {
            if (!s->online || opened) return false;
            opened = true;
            setTimer(s->mainWindow, kDialogTimer, 50, AnswerPortDialog);
            sendMessage(s->mainWindow, wm::command, cmd::portSettings, 0);
            setupAfter = s->portSetupText;
            commIdAfter = s->commId;
            return true;
        },
        10000);
    EXPECT_TRUE(opened);
    EXPECT_NE(s->portSettings.SpeedCode, speedBefore);
    EXPECT_NE(commIdAfter, -1) << "the port stayed open";
    char expected[32];
    FormatPortSetup(s, expected, &s->portSettings);
    EXPECT_EQ(setupAfter, expected);
}

} // namespace
