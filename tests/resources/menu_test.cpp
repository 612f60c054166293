// Menu 2020 and accelerator table 2010 of the main window.
#include "platform/resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using plat::KeyModifiers;
using plat::kProgramInstance;
using plat::MenuItemKind;

constexpr unsigned kMenu = 2020;
constexpr unsigned kAccelerators = 2010;

// One row of the expected menu. The text holds the mnemonic's "&" and, after a tab, the
// accelerator as the user sees it.
struct Command {
    const char* popup;
    uint16_t command;
    const char* text;
};

// Every menu command with its pop-up and its text, in the order the pop-ups show them.
constexpr Command kCommands[] = {
    {"&File", 1500, "D&irectory...\tAlt+I"},
    {"&File", 1501, "&Print...\tAlt+P"},
    {"&File", 1502, "Printer &Setup..."},
    {"&File", 1503, "E&xit\tAlt+X"},
    {"&File", 1504, "Save &Configuration..."},
    {"&Edit", 1520, "&Copy\tCtrl+Ins"},
    {"&Edit", 1521, "&Paste\tShift+Ins"},
    {"&Edit", 1522, "Cl&ear"},
    {"&Edit", 1523, "Copy &To..."},
    {"&Edit", 1524, "Paste &From..."},
    {"&Edit", 1525, "Cop&y All\tAlt+Y"},
    {"&Session", 1540, "&Dial...\tAlt+D"},
    {"&Session", 1541, "&Batch Dial...\tAlt+B"},
    {"&Session", 1548, "A&uto Answer...\tAlt+U"},
    {"&Session", 1551, "Host &Mode...\tAlt+M"},
    {"&Session", 1549, "Co&nnect Local...\tAlt+N"},
    {"&Session", 1550, "Disconnect Port..."},
    {"&Session", 1542, "&Hang Up\tAlt+H"},
    {"&Session", 1553, "Initiali&ze Modem\tAlt+Z"},
    {"&Session", 1615, "Transmit Brea&k\tAlt+K"},
    {"&Session", 1543, "&Open Log...\tAlt+O"},
    {"&Session", 1544, "Ho&ld\tAlt+L"},
    {"&Session", 1545, "&Close\tAlt+C"},
    {"&Session", 1546, "&Send File...\tAlt+S"},
    {"&Session", 1547, "&Receive File...\tAlt+R"},
    {"Settin&gs", 1560, "&Function Keys..."},
    {"Settin&gs", 1561, "&Modem..."},
    {"Settin&gs", 1562, "&Paths..."},
    {"Settin&gs", 1563, "P&references..."},
    {"Settin&gs", 1564, "P&ort..."},
    {"Settin&gs", 1565, "&Session..."},
    {"Settin&gs", 1566, "S&cripts..."},
    {"Settin&gs", 1568, "&Terminal..."},
    {"Settin&gs", 1567, "Too&ls..."},
    {"Settin&gs", 1552, "&Host..."},
    {"Settin&gs", 1569, "&Windows..."},
    {"S&cripts", 1580, "R&ecord Script...\tAlt+E"},
    {"S&cripts", 1581, "P&ause\tAlt+A"},
    {"S&cripts", 1582, "S&top\tAlt+T"},
    {"S&cripts", 1583, "Script &Editor..."},
    {"&Help", 1600, "&Index\tAlt+F1"},
    {"&Help", 1601, "&Keyboard"},
    {"&Help", 1602, "&Commands"},
    {"&Help", 1604, "&Using Help"},
    {"&Help", 1605, "&About Ostrapine..."},
};

std::vector<Command> commandsOfMenu() {
    std::vector<Command> found;
    for (const plat::PopupResource& popup : plat::menuResource(kProgramInstance, kMenu)) {
        for (const plat::MenuItemResource& item : popup.items) {
            // Separators are left out, so the result can be compared row by row with kCommands.
            if (item.kind == MenuItemKind::Command) {
                found.push_back({popup.text, item.command, item.text});
            }
        }
    }
    return found;
}

// The letter after the single "&" of a text, upper-cased.
char mnemonicOf(const std::string& text) {
    // A text must hold exactly one "&", and both ways of breaking that rule fail the calling test.
    // A "&" at the very end has no letter and gives a zero character.
    const size_t amp = text.find('&');
    EXPECT_NE(amp, std::string::npos) << text;
    EXPECT_EQ(text.find('&', amp + 1), std::string::npos) << text;
    return amp + 1 < text.size() ? char(std::toupper(static_cast<unsigned char>(text[amp + 1]))) : '\0';
}

// The accelerator's key as a menu item writes it after the tab.
std::string keyText(const plat::AcceleratorResource& a) {
    std::string text;
    // The modifiers are added in a fixed order, since the result is compared as text with what the
    // menu shows, such as "Ctrl+Ins".
    if (plat::hasModifier(a.modifiers, KeyModifiers::Control)) text += "Ctrl+";
    if (plat::hasModifier(a.modifiers, KeyModifiers::Shift)) text += "Shift+";
    if (plat::hasModifier(a.modifiers, KeyModifiers::Alt)) text += "Alt+";
    // Virtual key 45 is Insert and 112 to 123 are F1 to F12, so 112 - 111 gives "F1". For letters
    // and digits the virtual key is the character's own code, with letters in upper case.
    if (a.virtualKey == 45) {
        text += "Ins";
    } else if (a.virtualKey >= 112 && a.virtualKey <= 123) {
        text += "F" + std::to_string(a.virtualKey - 111);
    } else {
        text += char(a.virtualKey);
    }
    return text;
}

TEST(Menu, HasTheSixPopups) {
    const auto popups = plat::menuResource(kProgramInstance, kMenu);
    std::vector<std::string> titles;
    for (const plat::PopupResource& popup : popups) titles.push_back(popup.text);
    // The order counts too, as a later test picks the File and Settings titles by their positions
    // 0 and 3.
    EXPECT_EQ(titles, (std::vector<std::string>{"&File", "&Edit", "&Session", "Settin&gs", "S&cripts", "&Help"}));
}

TEST(Menu, HoldsEveryCommandWithItsText) {
    const std::vector<Command> found = commandsOfMenu();
    // The loop indexes both lists with the same number, so a difference in length has to stop the
    // test here.
    ASSERT_EQ(found.size(), std::size(kCommands));
    for (size_t i = 0; i < found.size(); ++i) {
        SCOPED_TRACE(kCommands[i].command);
        EXPECT_STREQ(found[i].popup, kCommands[i].popup);
        EXPECT_EQ(found[i].command, kCommands[i].command);
        EXPECT_STREQ(found[i].text, kCommands[i].text);
    }
}

TEST(Menu, CommandsAreUniqueAndDescribed) {
    std::set<uint16_t> seen;
    for (const Command& c : commandsOfMenu()) {
        SCOPED_TRACE(c.command);
        // insert reports false in its second field when the command was already there.
        EXPECT_TRUE(seen.insert(c.command).second) << "command twice";
        char description[128];
        // The description is a string resource under the command's own number, so a new menu
        // command needs a string as well. A length of 0 means there is none.
        EXPECT_GT(plat::loadString(kProgramInstance, c.command, description, sizeof description), 0);
    }
}

TEST(Menu, SeparatorsOnlyBetweenItems) {
    for (const plat::PopupResource& popup : plat::menuResource(kProgramInstance, kMenu)) {
        SCOPED_TRACE(popup.text);
        // front and back must not be called on an empty list, so an empty pop-up ends the test.
        ASSERT_FALSE(popup.items.empty());
        EXPECT_EQ(popup.items.front().kind, MenuItemKind::Command);
        EXPECT_EQ(popup.items.back().kind, MenuItemKind::Command);
        // Each item is compared with the one before it, which is why the count starts at 1.
        for (size_t i = 1; i < popup.items.size(); ++i) {
            const bool both =
                popup.items[i].kind == MenuItemKind::Separator && popup.items[i - 1].kind == MenuItemKind::Separator;
            EXPECT_FALSE(both) << "two separators in a row";
        }
        for (const plat::MenuItemResource& item : popup.items) {
            if (item.kind == MenuItemKind::Separator) {
                // A separator carries no command and an empty text, not a null one, so its text
                // can be compared like any other.
                EXPECT_EQ(item.command, 0);
                EXPECT_STREQ(item.text, "");
            }
        }
    }
}

// Alt with a pop-up's letter opens it, so the titles' letters must differ.
TEST(Menu, PopupMnemonicsDiffer) {
    std::set<char> letters;
    for (const plat::PopupResource& popup : plat::menuResource(kProgramInstance, kMenu)) {
        EXPECT_TRUE(letters.insert(mnemonicOf(popup.text)).second) << popup.text;
    }
}

TEST(Menu, UnknownMenuIsEmpty) {
    EXPECT_TRUE(plat::menuResource(kProgramInstance, 2021).empty());
    EXPECT_TRUE(plat::menuResource(plat::kLibraryInstance, kMenu).empty());
    // Menus and accelerator tables are looked up apart: 2020 is a menu but no table. The library
    // instance has neither of the two, although the numbers exist in the program.
    EXPECT_TRUE(plat::acceleratorResource(kProgramInstance, kMenu).empty());
    EXPECT_TRUE(plat::acceleratorResource(plat::kLibraryInstance, kAccelerators).empty());
}

TEST(Accelerators, KeysAreUnique) {
    const auto table = plat::acceleratorResource(kProgramInstance, kAccelerators);
    // The 33 entries are the 23 menu items that show a key and the ten script buttons.
    EXPECT_EQ(table.size(), 33u);
    std::set<std::pair<uint16_t, uint8_t>> keys;
    std::set<uint16_t> commands;
    for (const plat::AcceleratorResource& a : table) {
        SCOPED_TRACE(keyText(a));
        // The key counts together with its modifiers, so the same key may appear again with other
        // modifiers. A command, however, may have only one accelerator.
        EXPECT_TRUE(keys.insert({a.virtualKey, uint8_t(a.modifiers)}).second) << "key twice";
        EXPECT_TRUE(commands.insert(a.command).second) << "command twice";
    }
}

// An item that shows an accelerator text has that accelerator, and the other way round;
// only the script buttons' Alt+0 .. Alt+9 have no item.
TEST(Accelerators, MatchTheTextsOfTheMenu) {
    std::map<uint16_t, std::string> shown;
    for (const Command& c : commandsOfMenu()) {
        const std::string text = c.text;
        // Only texts with a tab show a key: "&Print...\tAlt+P" is stored as "Alt+P" and "Cl&ear"
        // is passed over.
        if (const size_t tab = text.find('\t'); tab != std::string::npos) shown[c.command] = text.substr(tab + 1);
    }
    std::map<uint16_t, std::string> table;
    for (const plat::AcceleratorResource& a : plat::acceleratorResource(kProgramInstance, kAccelerators)) {
        table[a.command] = keyText(a);
    }
    for (unsigned button = 0; button < 10; ++button) {
        const uint16_t command = uint16_t(1584 + button);
        // The first button, 1584, has Alt+1 and the tenth, 1593, has Alt+0, because (9 + 1) % 10
        // is 0. A missing button is created here as an empty text and so fails the comparison.
        EXPECT_EQ(table[command], "Alt+" + std::to_string((button + 1) % 10)) << command;
        // The buttons are taken out once checked, since no menu item shows them and the comparison
        // below would otherwise fail.
        table.erase(command);
    }
    // Comparing the whole maps covers both directions: a key shown without an accelerator, and an
    // accelerator that no item shows.
    EXPECT_EQ(table, shown);
}

// Alt with a letter that no accelerator takes opens the pop-up; the File and Settings titles
// keep such letters.
TEST(Accelerators, LeaveFileAndSettingsLettersFree) {
    std::set<char> taken;
    for (const plat::AcceleratorResource& a : plat::acceleratorResource(kProgramInstance, kAccelerators)) {
        // Only Alt by itself competes with a pop-up's letter, so combinations with further
        // modifiers are left out. The virtual key of a letter is its upper-case code, which is
        // also what mnemonicOf returns.
        if (a.modifiers == KeyModifiers::Alt) taken.insert(char(a.virtualKey));
    }
    const auto popups = plat::menuResource(kProgramInstance, kMenu);
    EXPECT_FALSE(taken.count(mnemonicOf(popups[0].text)));
    // The letters are F for File and G for Settings. The other titles are not checked, as
    // accelerators do take theirs: Alt+E records a script, Alt+S sends a file, Alt+C closes the
    // log and Alt+H hangs up.
    EXPECT_FALSE(taken.count(mnemonicOf(popups[3].text)));
}

} // namespace
