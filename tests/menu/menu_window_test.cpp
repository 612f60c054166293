// Menu 2020 on a main window: the bar, the enabling notification before a pop-up opens,
// the select notifications, accelerators matched by the platform (greyed items send
// nothing), Alt with a letter opening a pop-up, and the bar in the snapshot dump.
#include "platform/eventwait.h"
#include "platform/keyboard.h"
#include "platform/menu.h"
#include "platform/menu_testing.h"
#include "platform/messages.h"
#include "platform/queue.h"
#include "platform/resources.h"
#include "platform/snapshot.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "platform/window.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace plat;
namespace h = plat::harness;

// The tests drive a main window and check what its menu reports. mainProc appends the menu and
// command messages to g_seen in order of arrival, with lParam split into its two words, and greys
// or enables item 1540 when the session pop-up is announced. A test feeds input through the
// harness, runs pump() and compares g_seen or commands() with the expected records. g_seen and
// g_busy are shared by the whole suite, so SetUp resets both before a test begins.
struct Seen {
    uint16_t message;
    WParam wParam;
    uint16_t low;
    uint16_t high;
    bool operator==(const Seen&) const = default;
};

std::vector<Seen> g_seen;
// Read only when the session pop-up is announced, so setting it changes nothing until the next
// opening or accelerator.
bool g_busy = false;

// Zero-based position in the bar. It serves both as the getSubMenu index and as the low word of
// lParam in wm::initMenuPopup.
constexpr int kSessionPopup = 2;

LResult mainProc(Hwnd hwnd, uint16_t message, WParam wParam, LParam lParam) {
    uint32_t l = uint32_t(lParam);
    switch (message) {
    case wm::initMenuPopup:
        g_seen.push_back({message, wParam, loWord(l), hiWord(l)});
        // The item's state is brought up to date inside the notification, before the platform
        // decides whether the item may send its command. An item still enabled from last time is
        // thus greyed soon enough to stop its accelerator.
        if (loWord(l) == kSessionPopup) {
            enableMenuItem(getMenu(hwnd), 1540, mf::byCommand | (g_busy ? mf::grayed : mf::enabled));
        }
        return 0;
    case wm::initMenu:
    case wm::menuSelect:
    case wm::command: g_seen.push_back({message, wParam, loWord(l), hiWord(l)}); return 0;
    default: return defWindowProc(hwnd, message, wParam, lParam);
    }
}

class MainWindowMenu : public ::testing::Test {
protected:
    // The class is registered once for the suite. Its menuId gives the windows their bar, so SetUp
    // loads only the accelerators.
    static void SetUpTestSuite() {
        initToolkit();
        WindowClass wc{"MenuMain", mainProc};
        wc.instance = kProgramInstance;
        wc.menuId = 2020;
        registerClass(wc);
    }
    void SetUp() override {
        g_seen.clear();
        g_busy = false;
        m_main = createWindow("MenuMain", "Ostrapine", ws::overlappedWindow | ws::visible, 20, 20, 500, 300, Hwnd::None,
                              0, kProgramInstance);
        m_accel = loadAccelerators(kProgramInstance, 2010);
        h::pumpPending();
        // Records left by creating and showing the window are dropped, so g_seen[0] in a test
        // comes from that test's own input.
        g_seen.clear();
    }
    void TearDown() override {
        // A test may end with a pop-up open, so the menu is closed before its window goes.
        endMenu();
        destroyWindow(m_main);
        h::pumpPending();
    }

    // The program's loop: accelerators first, then translate and dispatch.
    void pump() {
        Message msg;
        uint32_t until = tickCount() + 100;
        // The signed difference stays right when the tick counter wraps: from 0xFFFFFFF0 the end
        // is 0x54, and 0x54 - 0xFFFFFFF0 is still 100. The loop runs the full 100 ms even when the
        // queue is empty, so late messages are caught too.
        while (int32_t(until - tickCount()) > 0) {
            // A message that matched an accelerator is already off the queue and has sent its
            // command, so it must not be dispatched as a key as well.
            if (peekMessage(msg, PeekMode::Remove) && !translateAccelerator(m_main, m_accel, msg)) {
                translateMessage(msg);
                dispatchMessage(msg);
            }
        }
    }

    std::vector<Seen> commands() const {
        std::vector<Seen> out;
        for (const Seen& s : g_seen) {
            if (s.message == wm::command) {
                out.push_back(s);
            }
        }
        return out;
    }

    Hwnd m_main = Hwnd::None;
    HAccel m_accel = HAccel::None;
};

TEST_F(MainWindowMenu, TheClassMenuIsTheBarAboveTheClientArea) {
    HMenu bar = getMenu(m_main);
    ASSERT_NE(bar, HMenu::None);
    EXPECT_EQ(getMenuItemCount(bar), 6);
    Rect client = getClientRect(m_main);
    Rect outer = getWindowRect(m_main);
    EXPECT_LT(client.height(), outer.height()) << "the bar takes room";
    EXPECT_EQ(client.width(), outer.width());
}

// Runs with g_busy false, so item 1540 is enabled and its accelerator sends like the others. With
// one pump for each of the 33 entries the test takes at least 3.3 seconds.
TEST_F(MainWindowMenu, EveryAcceleratorSendsItsCommandWithNotificationOne) {
    auto table = acceleratorTable(m_accel);
    ASSERT_EQ(table.size(), 33u);
    for (const AcceleratorResource& a : table) {
        SCOPED_TRACE(a.command);
        unsigned modifiers = (hasModifier(a.modifiers, KeyModifiers::Alt) ? h::mod::alt : 0) |
            (hasModifier(a.modifiers, KeyModifiers::Control) ? h::mod::control : 0) |
            (hasModifier(a.modifiers, KeyModifiers::Shift) ? h::mod::shift : 0);
        bool printable = (a.virtualKey >= '0' && a.virtualKey <= '9') || (a.virtualKey >= 'A' && a.virtualKey <= 'Z');
        // Letters are typed with their lower-case character, 'D' giving 'd'; keys that are neither
        // digit nor letter carry no character.
        char text = printable ? char(std::tolower(a.virtualKey)) : 0;
        g_seen.clear();
        h::typeKey(a.virtualKey, text, modifiers);
        pump();
        // The whole list is compared, so a command sent twice fails just as a missing one does.
        EXPECT_EQ(commands(), (std::vector<Seen>{{wm::command, a.command, 0, kAcceleratorNotification}}));
        EXPECT_EQ(h::openPopupPosition(m_main), -1) << "Alt+E, Alt+S, Alt+H, Alt+C are accelerators, not pop-ups";
    }
}

TEST_F(MainWindowMenu, TheEnablingRunsFirstAndAGreyedItemSendsNothing) {
    h::typeKey('D', 'd', h::mod::alt);
    pump();
    HMenu bar = getMenu(m_main);
    ASSERT_GE(g_seen.size(), 3u);
    EXPECT_EQ(g_seen[0], (Seen{wm::initMenu, WParam(bar), 0, 0}));
    EXPECT_EQ(g_seen[1], (Seen{wm::initMenuPopup, WParam(getSubMenu(bar, kSessionPopup)), kSessionPopup, 0}));
    EXPECT_EQ(g_seen[2], (Seen{wm::command, 1540, 0, kAcceleratorNotification}));

    // Item 1540 is still enabled here. It is greyed only while the next Alt+D is being handled,
    // which is how the test tells that the notification comes before the check.
    g_busy = true;
    g_seen.clear();
    h::typeKey('D', 'd', h::mod::alt);
    pump();
    EXPECT_TRUE(commands().empty()) << "Dial is greyed";
    EXPECT_EQ(g_seen.size(), 2u) << "only the enabling notifications";
    EXPECT_EQ(h::openPopupPosition(m_main), -1) << "the key opened no pop-up either";
}

TEST_F(MainWindowMenu, AltLetterOpensThePopupAndItsItemsNotify) {
    h::typeKey('G', 'g', h::mod::alt);
    pump();
    ASSERT_EQ(h::openPopupPosition(m_main), 3) << "Settin&gs";
    ASSERT_GE(g_seen.size(), 2u);
    EXPECT_EQ(g_seen[0], (Seen{wm::initMenu, WParam(getMenu(m_main)), 0, 0}));
    EXPECT_EQ(g_seen[1], (Seen{wm::initMenuPopup, WParam(getSubMenu(getMenu(m_main), 3)), 3, 0}));
    // The pop-up is closed and its messages pumped before g_seen is cleared below, or they would
    // mix with those of the session pop-up.
    endMenu();
    pump();

    g_busy = true;
    g_seen.clear();
    ASSERT_TRUE(h::openPopup(m_main, kSessionPopup));
    pump();
    EXPECT_EQ(getMenuState(getMenu(m_main), 1540, mf::byCommand) & mf::grayed, mf::grayed);
    EXPECT_FALSE(h::chooseMenuItem(m_main, 1540)) << "a greyed item cannot be chosen";
    ASSERT_TRUE(h::hoverMenuItem(m_main, 1542));
    pump();
    HMenu session = getSubMenu(getMenu(m_main), kSessionPopup);
    // The high word holds the low 16 bits of the pop-up's handle. The record is searched for, not
    // expected at a fixed place, because other selections may be reported around it.
    EXPECT_NE(std::find(g_seen.begin(), g_seen.end(), Seen{wm::menuSelect, 1542, mf::highlighted, uint16_t(session)}),
              g_seen.end());
    ASSERT_TRUE(h::chooseMenuItem(m_main, 1542));
    pump();
    EXPECT_EQ(commands(), (std::vector<Seen>{{wm::command, 1542, 0, 0}})) << "a menu command has notification 0";
    EXPECT_EQ(g_seen.back(), (Seen{wm::menuSelect, 0, mf::closed, 0})) << "the menu closed";
}

TEST_F(MainWindowMenu, ADisabledWindowsMenuStaysShut) {
    enableWindow(m_main, false);
    EXPECT_FALSE(h::openPopup(m_main, 0));
    pump();
    EXPECT_EQ(h::openPopupPosition(m_main), -1);
    EXPECT_TRUE(g_seen.empty()) << "no enabling notification either";
    enableWindow(m_main, true);
}

// Item 1501 is greyed first so that the dump has to show both states.
TEST_F(MainWindowMenu, SnapshotDumpListsTheBarWithEveryItem) {
    enableMenuItem(getMenu(m_main), 1501, mf::byCommand | mf::grayed);
    std::filesystem::path png = std::filesystem::temp_directory_path() / "ostra-menu-snapshot.png";
    ASSERT_TRUE(writeSnapshot(png.c_str()));
    // The text dump lies beside the picture under the same name, with .txt in place of .png.
    std::ifstream in(std::filesystem::path(png).replace_extension(".txt"));
    std::stringstream text;
    text << in.rdbuf();
    std::string dump = text.str();
    int popups = 0, items = 0;
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);) {
        // A line adds 0 or 1, however often it matches. The space and the quote in the pattern
        // keep the heading "menubar popups=6" from being counted as a pop-up.
        popups += line.find(" popup \"") != std::string::npos;
        items += line.find(" item ") != std::string::npos;
    }
    EXPECT_EQ(popups, 6);
    EXPECT_EQ(items, 45);
    EXPECT_NE(dump.find("menubar popups=6"), std::string::npos);
    EXPECT_NE(dump.find("item 1540 \"&Dial...\" accel=\"Alt+D\" enabled"), std::string::npos) << dump;
    EXPECT_NE(dump.find("item 1501 \"&Print...\" accel=\"Alt+P\" grayed"), std::string::npos);
    EXPECT_NE(dump.find("item 1502 \"Printer &Setup...\" accel=\"\" enabled"), std::string::npos);
}

} // namespace
