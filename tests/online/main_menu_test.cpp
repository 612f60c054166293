// The main window greys its menu as the program's state changes, and follows the clipboard.

#include "app/command_numbers.h"
#include "platform/clipboard.h"
#include "platform/memory.h"
#include "platform/menu.h"
#include "platform/messages.h"
#include "platform/queue.h"
#include "platform/testing.h"
#include "tests/support/in_process_program.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace plat;

namespace {

// Each test starts the program in-process, writes session fields such as online directly, has a
// popup refresh its items, and then reads the greying back from the real menu. OpenPopup must
// follow each change of a flag and come before the reads that depend on it, since it sends the
// message that goes ahead of a popup's display.
constexpr int kSessionPopup = 2;
constexpr int kEditPopup = 1;

// Looks the item up by command number from the menu bar, so callers need not know its position.
// Other state bits are masked off.
bool Greyed(Hwnd main, unsigned command) {
    return (getMenuState(getMenu(main), command, mf::byCommand) & mf::grayed) != 0;
}

// The low word of the second parameter is the popup's position; a zero high word marks it as an
// ordinary popup, not the window menu.
void OpenPopup(Hwnd main, int position) {
    sendMessage(main, wm::initMenuPopup, WParam(getSubMenu(getMenu(main), position)),
                LParam(makeLong(uint16_t(position), 0)));
}

TEST(ProgramMenu, ThePopupsFollowTheOnlineState) {
    InProcessProgram program;
    ASSERT_TRUE(program.started());
    Session* s = program.session();
    s->online = 1;
    OpenPopup(s->mainWindow, kSessionPopup);
    EXPECT_TRUE(Greyed(s->mainWindow, cmd::connectLocal));
    EXPECT_FALSE(Greyed(s->mainWindow, cmd::disconnectPort));
    EXPECT_FALSE(Greyed(s->mainWindow, cmd::transmitBreak));
    EXPECT_FALSE(Greyed(s->mainWindow, cmd::dial)) << "local mode: Dial queues itself";
    EXPECT_FALSE(Greyed(s->mainWindow, cmd::hangUp));
    s->activeSessionCommand = cmd::dial;
    OpenPopup(s->mainWindow, kSessionPopup);
    EXPECT_TRUE(Greyed(s->mainWindow, cmd::dial)) << "a session command owns the port";
    s->activeSessionCommand = 0;
    s->online = 0;
    OpenPopup(s->mainWindow, kSessionPopup);
    EXPECT_FALSE(Greyed(s->mainWindow, cmd::connectLocal));
    EXPECT_TRUE(Greyed(s->mainWindow, cmd::disconnectPort));
    EXPECT_TRUE(Greyed(s->mainWindow, cmd::hangUp));
}

TEST(ProgramMenu, PasteIsOfferedOnceTheClipboardHoldsTextWhileOnline) {
    InProcessProgram program;
    ASSERT_TRUE(program.started());
    Session* s = program.session();
    s->online = 1;
    const char text[] = "hello";
    // The size includes the terminating NUL, 6 bytes for "hello", as the text format requires.
    HGlobal block = globalAlloc(gmem::moveable, sizeof text);
    std::memcpy(globalLock(block), text, sizeof text);
    globalUnlock(block);
    ASSERT_TRUE(openClipboard(s->mainWindow));
    emptyClipboard();
    setClipboardData(cf::text, block);
    closeClipboard();
    // The flag is set by a message to the window, so messages must be pumped before the popup is
    // tested.
    ASSERT_TRUE(harness::pumpUntil([&] { return s->clipboardHasText == 1; }, 3000))
        << "the viewer chain told the window";
    OpenPopup(s->mainWindow, kEditPopup);
    EXPECT_FALSE(Greyed(s->mainWindow, cmd::paste));
    EXPECT_FALSE(Greyed(s->mainWindow, cmd::pasteFrom));
    // The clipboard still holds text here, so going offline alone must grey both items.
    s->online = 0;
    OpenPopup(s->mainWindow, kEditPopup);
    EXPECT_TRUE(Greyed(s->mainWindow, cmd::paste));
    EXPECT_TRUE(Greyed(s->mainWindow, cmd::pasteFrom));
}

} // namespace
