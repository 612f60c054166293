// The program's tool bar on the library's button bar: order, rebuilds that touch only what
// changed, the enabled state following the program's state.

#include "bar_host.h"

#include "app/tool_bar.h"
#include "common/program_messages.h"
#include "platform/queue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// A session with an empty button bar and a bar of twelve function keys, whose commands run from
// 1225 to 1236. The tests fill in the session's selection and script names, then call
// BuildToolBar. The host is declared before s because s is initialised from it.
struct Tools {
    bartest::Host host;
    Session* s = host.session.get();
    Tools() {
        s->toolBar = CREATEBUTTONBAR(host.window);
        s->funcKeyBar = CREATEFUNCBAR(host.window);
        for (int i = 0; i < 12; ++i) CREATEFUNCBARBUTTON(s->funcKeyBar, int16_t(i), "F", uint16_t(1225 + i), 4);
    }
    // The answer packs two values: the button's window in the low word and its position in the
    // high word, where 0xFFFF means the command is on no button.
    uint32_t Find(uint16_t command) const { return uint32_t(plat::sendMessage(s->toolBar, um::find, command, 0)); }
    int Position(uint16_t command) const {
        const uint16_t p = plat::hiWord(Find(command));
        return p == 0xFFFF ? -1 : p;
    }
    plat::Hwnd Button(uint16_t command) const { return plat::Hwnd(plat::loWord(Find(command))); }
    bool Enabled(uint16_t command) const { return plat::isWindowEnabled(Button(command)); }
};

void AllTools(ToolSelection& t) {
    for (int16_t& f : t.shown) f = 1;
}

TEST(ToolBar, ExitComesFirstAndHelpLast) {
    Tools t;
    // Help is chosen before Exit to show that the order of choosing has no effect. Positions leave
    // no gaps for tools that are not shown, so Help lands at 1.
    t.s->toolSelection.shown[kToolHelp] = 1;
    t.s->toolSelection.shown[kToolExit] = 1;
    BuildToolBar(t.s);
    EXPECT_EQ(t.Position(1503), 0);
    EXPECT_EQ(t.Position(1600), 1);
    EXPECT_EQ(t.Position(1500), -1);
}

TEST(ToolBar, TwentyToolsAndTenScriptsInBarOrder) {
    Tools t;
    AllTools(t.s->toolSelection);
    for (int k = 0; k < 10; ++k) std::snprintf(t.s->scriptButtonName[k], 13, "S%d.OSP", k);
    BuildToolBar(t.s);
    // Bar order is not numeric order: 1548 and 1551 stand before 1542. Scripts follow the twenty
    // tools, so slot 3 is command 1587 at position 23.
    const uint16_t order[] = {1500, 1501, 1503, 1520, 1521, 1522, 1540, 1541, 1548, 1551,
                              1542, 1543, 1544, 1545, 1546, 1547, 1580, 1581, 1582, 1600};
    for (int i = 0; i < 20; ++i) EXPECT_EQ(t.Position(order[i]), i) << order[i];
    for (int k = 0; k < 10; ++k) EXPECT_EQ(t.Position(uint16_t(1584 + k)), 20 + k);
}

TEST(ToolBar, RenamingScriptButtonThreeReplacesOnlyThatButton) {
    Tools t;
    t.s->toolSelection.shown[kToolDial] = 1;
    for (int k = 0; k < 5; ++k) std::snprintf(t.s->scriptButtonName[k], 13, "S%d.OSP", k);
    BuildToolBar(t.s);
    std::vector<plat::Hwnd> before;
    for (uint16_t c : {1540, 1584, 1585, 1586, 1587, 1588}) before.push_back(t.Button(c));
    // The new names go into a copy, so the session still holds the old ones when RebuildToolBar is
    // called and the two sets differ in slot 2 alone.
    ScriptNames names;
    std::memcpy(names, t.s->scriptButtonName, sizeof names);
    std::strcpy(names[2], "OTHER.OSP");
    RebuildToolBar(t.s, t.s->toolSelection, names);
    EXPECT_STREQ(t.s->scriptButtonName[2], "OTHER.OSP");
    // Slot 2 is command 1586, and it stands at position 3 because the dial button and two scripts
    // come before it.
    EXPECT_EQ(t.Position(1586), 3);
    const std::vector<plat::Hwnd> after = {t.Button(1540), t.Button(1584), t.Button(1585),
                                           t.Button(1586), t.Button(1587), t.Button(1588)};
    // An unchanged window handle shows that the button was left alone; only the renamed one may
    // have a new window.
    for (int i : {0, 1, 2, 4, 5}) EXPECT_EQ(after[size_t(i)], before[size_t(i)]) << i;
    EXPECT_NE(after[3], before[3]);
}

TEST(ToolBar, RebuildingToFewerToolsRemovesThemAndKeepsTheRestInOrder) {
    Tools t;
    AllTools(t.s->toolSelection);
    std::strcpy(t.s->scriptButtonName[0], "A.OSP");
    BuildToolBar(t.s);
    ToolSelection fewer{};
    // In the full bar these two stand at positions 1 and 18; once the others are gone they must
    // close up to 0 and 1.
    fewer.shown[kToolPrint] = fewer.shown[kToolStop] = 1;
    ScriptNames names{};
    RebuildToolBar(t.s, fewer, names);
    EXPECT_EQ(t.Position(1501), 0);
    EXPECT_EQ(t.Position(1582), 1);
    EXPECT_EQ(t.Position(1584), -1);
    EXPECT_EQ(t.Position(1500), -1);
}

TEST(ToolBar, DuringATransferEveryButtonAndKeyIsDisabled) {
    Tools t;
    AllTools(t.s->toolSelection);
    std::strcpy(t.s->scriptButtonName[0], "A.OSP");
    // Only the first key gets a text, so 1225 can be enabled while 1226 stays disabled even when
    // online.
    std::strcpy(t.s->funcKeyStrings[0], "hello");
    t.s->online = 1;
    BuildToolBar(t.s);
    RefreshToolBar(t.s);
    EXPECT_TRUE(t.Enabled(1503));
    EXPECT_TRUE(t.Enabled(1584));
    EXPECT_FALSE(t.Enabled(1545)) << "a command whose menu item is greyed (no log is open)";
    EXPECT_TRUE(plat::isWindowEnabled(plat::getDlgItem(t.s->funcKeyBar, 1225)));
    EXPECT_FALSE(plat::isWindowEnabled(plat::getDlgItem(t.s->funcKeyBar, 1226))) << "F2 has no text";
    t.s->commandBusy = 1;
    t.s->transferActive = 1;
    // There is no rebuild here, so this one call must disable the buttons and the function keys
    // alike.
    RefreshToolBar(t.s);
    for (uint16_t c : {1500, 1503, 1540, 1600, 1584}) EXPECT_FALSE(t.Enabled(c)) << c;
    EXPECT_FALSE(plat::isWindowEnabled(plat::getDlgItem(t.s->funcKeyBar, 1225)));
}

TEST(ToolBar, TheClipboardGettingTextEnablesPasteAtOnce) {
    Tools t;
    AllTools(t.s->toolSelection);
    t.s->online = 1;
    BuildToolBar(t.s);
    EXPECT_FALSE(t.Enabled(1521));
    t.s->clipboardHasText = 1;
    // Only this button is refreshed after the flag changes. The call for 1700 must pass without
    // effect, leaving paste enabled.
    RefreshToolButton(t.s, 1521);
    RefreshToolButton(t.s, 1700); // on no button
    EXPECT_TRUE(t.Enabled(1521));
}

} // namespace
