// Modal dialogs run on the program's one queue: opened from inside a running pump, they
// keep timers and a second pump alive, disable their owner, and nest.
#include "tests/dialog/dialog_script.h"

#include "platform/controls.h"
#include "platform/eventwait.h"
#include "platform/keyboard.h"
#include "platform/msgbox.h"
#include "platform/queue.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "platform/timer.h"
#include "platform/window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using namespace plat;
using dialogtest::itemText;
using dialogtest::Script;
namespace t = plat::harness;

constexpr uint16_t kOpenDialog = wm::user + 1;
// Posted by a dialog to itself, so that its inner pump starts only after wm::initDialog has
// returned.
constexpr uint16_t kSecondPump = wm::user + 2;

// Globals, because these window procedures are given no script to keep state in.
int g_ticks = 0;
// -100 means no result yet; outerProc ends its dialog with 42 or -2, so the wait cannot mistake
// either for it.
int g_result = -100;
bool g_ownerDisabledInside = false;
int g_ticksInNested = 0;

const ControlTemplate kButtons[] = {{ControlKind::PushButton, 1, "OK", 4, 4, 30, 14, ds::defaultButton}};
const DialogTemplate kSmall{"Progress", 0, 0, 60, 30, kButtons};

// The inner dialog ends itself after its own timer fired twice.
LResult nestedProc(Hwnd d, uint16_t message, WParam, LParam) {
    if (message == wm::initDialog) {
        setTimer(d, 7, 15);
        return 1;
    }
    // The message test comes first, so only timer messages count: the first makes 1, the second
    // makes 2 and ends the dialog with 9.
    if (message == wm::timer && ++g_ticksInNested == 2) {
        endDialog(d, 9);
    }
    return message == wm::timer ? 1 : 0;
}

// The outer dialog runs a pump of its own inside its handler, as a progress dialog does,
// until the owner's timer has ticked three more times; then it opens the inner dialog.
LResult outerProc(Hwnd d, uint16_t message, WParam, LParam) {
    switch (message) {
    case wm::initDialog: postMessage(d, kSecondPump, 0, 0); return 1;
    case kSecondPump: {
        g_ownerDisabledInside = !isWindowEnabled(t::findWindow("DialogOwner"));
        int start = g_ticks;
        uint32_t deadline = tickCount() + 3000;
        Message msg;
        // The signed difference stays right when the 32-bit tick count wraps: with a deadline of
        // 0x100 and a count of 0xFFFFFF00 it gives 0x200, so 512 ms are left.
        while (g_ticks < start + 3 && int32_t(deadline - tickCount()) > 0) {
            // peekMessage does not wait, so the loop spins. isDialogMessage takes the dialog's own
            // keyboard; everything else must be dispatched, including the owner's timer messages,
            // or g_ticks would not move.
            if (peekMessage(msg, PeekMode::Remove) && !isDialogMessage(d, msg)) {
                translateMessage(msg);
                dispatchMessage(msg);
            }
        }
        // Blocks inside this handler until nestedProc ends its dialog, which puts the inner dialog
        // on top of the outer one and its owner.
        int inner = dialogBoxIndirect(kSmall, d, nestedProc);
        // 42 needs both the inner result and the ticks: with start at 2, g_ticks must have reached
        // 5.
        endDialog(d, inner == 9 && g_ticks >= start + 3 ? 42 : -2);
        return 1;
    }
    default: return 0;
    }
}

LResult ownerProc(Hwnd hwnd, uint16_t message, WParam wParam, LParam lParam) {
    switch (message) {
    case wm::timer: ++g_ticks; return 0;
    // This call returns only after the dialog has ended, so g_result changes last. Meanwhile the
    // timer messages re-enter this procedure from the pumps inside.
    case kOpenDialog: g_result = dialogBoxIndirect(kSmall, hwnd, outerProc); return 0;
    default: return defWindowProc(hwnd, message, wParam, lParam);
    }
}

TEST(DialogModal, OpenedInsideAPumpKeepsTimersAndASecondPumpAlive) {
    initToolkit();
    ASSERT_TRUE(registerClass(WindowClass{"DialogOwner", ownerProc}));
    Hwnd owner = createWindow("DialogOwner", "Owner", ws::overlappedWindow | ws::visible, 10, 10, 300, 200, Hwnd::None,
                              0, kProgramInstance);
    ASSERT_NE(owner, Hwnd::None);
    setTimer(owner, 1, 20);
    // Posted and not sent, so that the dialog opens from within pumpUntil's dispatch, the running
    // pump this test is about.
    postMessage(owner, kOpenDialog, 0, 0);
    EXPECT_TRUE(t::pumpUntil([] { return g_result != -100; }, 10000));
    EXPECT_EQ(g_result, 42);
    EXPECT_EQ(g_ticksInNested, 2);
    EXPECT_TRUE(g_ownerDisabledInside);
    EXPECT_TRUE(isWindowEnabled(owner)) << "enabled again after the dialog";
    // A fresh baseline: ticks counted while the dialogs ran would not show that the timer still
    // runs now.
    int ticks = g_ticks;
    EXPECT_TRUE(t::pumpUntil([&] { return g_ticks > ticks; }, 2000)) << "the owner's timer goes on";
    killTimer(owner, 1);
    destroyWindow(owner);
}

TEST(DialogModal, DirectoryListsFillAndReadBack) {
    namespace fs = std::filesystem;
    // dlgDirList changes the process's current directory, so the old one is kept for the end.
    fs::path old = fs::current_path();
    // The process id keeps test processes running side by side out of each other's folder.
    fs::path root = fs::temp_directory_path() / ("ostra-dlgdir-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "Logs");
    // The mixed case matters: *.LOG is expected to match both b.LOG and a.log, which gives the
    // count of 2, and to leave out notes.txt.
    for (const char* f : {"b.LOG", "a.log", "notes.txt"}) {
        std::ofstream(root / f) << "x";
    }
    static const ControlTemplate controls[] = {
        {ControlKind::Edit, 71, "", 4, 4, 80, 12},
        {ControlKind::Static, 40, "", 4, 18, 120, 10},
        {ControlKind::ListBox, 41, "", 4, 30, 60, 60, ds::sorted},
        {ControlKind::ListBox, 42, "", 70, 30, 60, 60},
        {ControlKind::PushButton, 1, "OK", 140, 4, 30, 14, ds::defaultButton},
    };
    Script s;
    s.steps = {[&](Hwnd d) {
        char pathPattern[128];
        std::snprintf(pathPattern, sizeof pathPattern, "%s/*.LOG", root.c_str());
        ASSERT_TRUE(dlgDirList(d, pathPattern, sizeof pathPattern, 41, 40, ddl::readWrite));
        EXPECT_STREQ(pathPattern, "*.LOG") << "the path part is taken off";
        EXPECT_EQ(fs::current_path(), root);
        EXPECT_EQ(itemText(d, 40), root.string());
        EXPECT_EQ(sendDlgItemMessage(d, 41, lb::getCount, 0, 0), 2);
        ASSERT_TRUE(
            dlgDirList(d, pathPattern, sizeof pathPattern, 42, 0, ddl::directory | ddl::drives | ddl::exclusive));
        EXPECT_EQ(sendDlgItemMessage(d, 42, lb::getCount, 0, 0), 2) << "[..] and [Logs]";

        char out[64];
        sendDlgItemMessage(d, 42, lb::setCurSel, 1, 0);
        EXPECT_TRUE(dlgDirSelect(d, out, sizeof out, 42));
        EXPECT_STREQ(out, "Logs/");
        sendDlgItemMessage(d, 41, lb::setCurSel, 1, 0);
        EXPECT_FALSE(dlgDirSelect(d, out, sizeof out, 41));
        EXPECT_STREQ(out, "b.LOG");
        sendDlgItemMessage(d, 41, lb::setCurSel, WParam(-1), 0);
        EXPECT_FALSE(dlgDirSelect(d, out, sizeof out, 41));
        EXPECT_STREQ(out, "");

        char bad[64] = "/no/such/place/*.*";
        EXPECT_FALSE(dlgDirList(d, bad, sizeof bad, 41, 40, ddl::readWrite));
        EXPECT_STREQ(bad, "/no/such/place/*.*") << "nothing changed";
        EXPECT_EQ(sendDlgItemMessage(d, 41, lb::getCount, 0, 0), 2);
        endDialog(d, 1);
    }};
    EXPECT_EQ(dialogtest::runScripted(DialogTemplate{"Open Log...", 0, 0, 180, 100, controls}, s), 1);
    // Leaves the folder before it is removed; the current directory would otherwise be one that no
    // longer exists.
    fs::current_path(old);
    fs::remove_all(root);
}

} // namespace

namespace {

// A progress dialog: its whole conversation runs inside one handler, in a pump of its own
// that hands the dialog's keyboard to isDialogMessage; Esc there reaches it as Cancel.
bool g_cancelled = false;
// Also set when the deadline passes, so only g_cancelled tells whether Escape arrived.
bool g_conversationDone = false;

LResult progressProc(Hwnd d, uint16_t message, WParam wParam, LParam) {
    switch (message) {
    case wm::initDialog: postMessage(d, kSecondPump, 0, 0); return 1;
    case kSecondPump: {
        // Queued before the loop starts, so this pump and no other has to turn it into Cancel.
        t::typeKey(vk::escape, 27);
        uint32_t deadline = tickCount() + 3000;
        Message msg;
        while (!g_cancelled && int32_t(deadline - tickCount()) > 0) {
            if (peekMessage(msg, PeekMode::Remove) && !isDialogMessage(d, msg)) {
                translateMessage(msg);
                dispatchMessage(msg);
            }
        }
        g_conversationDone = true;
        endDialog(d, g_cancelled ? 2 : 1);
        return 1;
    }
    case wm::command:
        // Only sets the flag: the pump is still running beneath this call, and the dialog is ended
        // there once the loop has seen it.
        if (wParam == id::cancel) {
            g_cancelled = true;
        }
        return 1;
    default: return 0;
    }
}

TEST(DialogModal, AProgressDialogsOwnPumpRoutesItsKeyboard) {
    static const ControlTemplate controls[] = {
        {ControlKind::Static, 57, "None", 4, 4, 60, 10},
        {ControlKind::PushButton, 46, "&Background", 4, 20, 50, 14, ds::defaultButton},
        {ControlKind::PushButton, 2, "Cancel", 60, 20, 40, 14},
    };
    initToolkit();
    EXPECT_EQ(dialogBoxIndirect(DialogTemplate{"Sending File", 0, 0, 110, 40, controls}, Hwnd::None, progressProc), 2);
    EXPECT_TRUE(g_cancelled) << "Esc inside the conversation's pump is Cancel";
    EXPECT_TRUE(g_conversationDone);
}

} // namespace
