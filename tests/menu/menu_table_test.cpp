// Menu 2020 as a menu bar: its pop-ups and items, greying and checking, and matching
// keys against accelerator table 2010.
#include "platform/menu.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using plat::HMenu;
using plat::KeyModifiers;
namespace mf = plat::mf;

// Checks the platform's menu and accelerator calls against the program's own resources, menu 2020
// and table 2010. The fixture loads the bar before each test and destroys it afterwards. Items are
// reached either by command number from the bar or by position within one pop-up, and each change
// is read back through getMenuState. The accelerator test needs no menu and works on its table
// alone.
constexpr unsigned kMainMenu = 2020;
constexpr unsigned kMainAccelerators = 2010;

// The returned length decides how much of the buffer is used, so an item that is not found, with
// length 0, gives an empty string.
std::string itemText(HMenu menu, unsigned item, unsigned flags) {
    char buffer[80];
    int n = plat::getMenuString(menu, item, buffer, sizeof buffer, flags);
    return std::string(buffer, size_t(n));
}

class MainMenu : public ::testing::Test {
protected:
    void SetUp() override { m_bar = plat::loadMenu(plat::kProgramInstance, kMainMenu); }
    void TearDown() override { plat::destroyMenu(m_bar); }
    HMenu m_bar = HMenu::None;
};

TEST_F(MainMenu, SixPopupsWithTheirItems) {
    ASSERT_NE(m_bar, HMenu::None);
    ASSERT_EQ(plat::getMenuItemCount(m_bar), 6);
    int commands = 0;
    for (int p = 0; p < 6; ++p) {
        HMenu popup = plat::getSubMenu(m_bar, p);
        ASSERT_NE(popup, HMenu::None);
        EXPECT_EQ(plat::getMenuItemId(m_bar, p), 0xFFFFu) << "a pop-up title has no command";
        for (int i = 0; i < plat::getMenuItemCount(popup); ++i) {
            // Separators count as items in getMenuItemCount, so they are sorted out by their state
            // to leave the 45 real commands.
            if ((plat::getMenuState(popup, unsigned(i), mf::byPosition) & mf::separator) == 0) {
                ++commands;
            }
        }
    }
    EXPECT_EQ(commands, 45);
    EXPECT_EQ(itemText(m_bar, 1540, mf::byCommand), "&Dial...\tAlt+D");
    EXPECT_EQ(itemText(m_bar, 1502, mf::byCommand), "Printer &Setup...");
    // Positions run from 0 to 5, so 6 is the first one past the end.
    EXPECT_EQ(plat::getSubMenu(m_bar, 6), HMenu::None);
    EXPECT_EQ(plat::getMenuItemId(m_bar, 99), 0xFFFFu);
}

TEST_F(MainMenu, GreyAndEnableByCommandAndByPosition) {
    // The answer is the state before the call: greying an enabled item answers enabled, and
    // enabling it again answers grayed.
    EXPECT_EQ(plat::enableMenuItem(m_bar, 1540, mf::byCommand | mf::grayed), int(mf::enabled));
    EXPECT_EQ(plat::getMenuState(m_bar, 1540, mf::byCommand) & mf::grayed, mf::grayed);
    EXPECT_EQ(plat::enableMenuItem(m_bar, 1540, mf::byCommand | mf::enabled), int(mf::grayed));
    EXPECT_EQ(plat::getMenuState(m_bar, 1540, mf::byCommand) & mf::grayed, 0u);

    HMenu file = plat::getSubMenu(m_bar, 0);
    EXPECT_EQ(plat::enableMenuItem(file, 0, mf::byPosition | mf::grayed), int(mf::enabled));
    // Position 0 of the first pop-up is command 1500, so a change made through the pop-up must
    // show when the item is looked up by command from the bar.
    EXPECT_EQ(plat::getMenuState(m_bar, 1500, mf::byCommand) & mf::grayed, mf::grayed);

    // checkMenuItem also answers the earlier state, here 0 for unchecked.
    EXPECT_EQ(plat::checkMenuItem(m_bar, 1569, mf::byCommand | mf::checked), 0);
    EXPECT_EQ(plat::getMenuState(m_bar, 1569, mf::byCommand) & mf::checked, mf::checked);
}

TEST_F(MainMenu, UnknownItemsAnswerTheErrorValues) {
    EXPECT_EQ(plat::enableMenuItem(m_bar, 1584, mf::byCommand | mf::grayed), -1) << "Alt+1 has no item";
    // This error value has every bit set, so a caller that tests only the grayed or checked bit
    // would take an unknown item for a greyed and checked one.
    EXPECT_EQ(plat::getMenuState(m_bar, 4242, mf::byCommand), 0xFFFFFFFFu);
    EXPECT_EQ(plat::checkMenuItem(HMenu(9999), 1, mf::byCommand), -1);
    EXPECT_EQ(itemText(m_bar, 4242, mf::byCommand), "");
    EXPECT_EQ(plat::getMenuItemCount(HMenu(9999)), -1);
    EXPECT_EQ(plat::loadMenu(plat::kProgramInstance, 1), HMenu::None);
}

TEST(Accelerators, TableTwoThousandTenMatchesExactModifiers) {
    plat::HAccel accel = plat::loadAccelerators(plat::kProgramInstance, kMainAccelerators);
    ASSERT_NE(accel, plat::HAccel::None);
    // A second load must answer the same handle rather than a new one.
    EXPECT_EQ(plat::loadAccelerators(plat::kProgramInstance, kMainAccelerators), accel) << "loaded once";
    auto table = plat::acceleratorTable(accel);
    EXPECT_EQ(table.size(), 33u);
    struct Case {
        uint16_t key;
        KeyModifiers held;
        int command; // 0: no accelerator
    };
    // The held modifiers must match an entry exactly. 'D' with Alt gives 1540, but 'D' alone or
    // with Alt and Shift gives nothing, and key 45 works with Ctrl or Shift but not by itself.
    const Case cases[] = {
        {'D', KeyModifiers::Alt, 1540},
        {45, KeyModifiers::Control, 1520},
        {45, KeyModifiers::Shift, 1521},
        {'1', KeyModifiers::Alt, 1584},
        {'0', KeyModifiers::Alt, 1593},
        {112, KeyModifiers::Alt, 1600},
        {'D', KeyModifiers::None, 0},
        {'D', KeyModifiers(uint8_t(KeyModifiers::Alt) | uint8_t(KeyModifiers::Shift)), 0},
        {45, KeyModifiers::None, 0},
        {'F', KeyModifiers::Alt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const plat::AcceleratorResource* entry = plat::matchAccelerator(table, c.key, c.held);
        // A null entry means no match and is turned into 0, the value the cases use for no
        // accelerator.
        EXPECT_EQ(entry ? int(entry->command) : 0, c.command);
    }
    EXPECT_EQ(plat::loadAccelerators(plat::kProgramInstance, 2011), plat::HAccel::None);
}

} // namespace
