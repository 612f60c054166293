// The user manual: its pages link only to what is there, every help context has its page,
// and the keyboard and command references say what the program's own tables do.

#include "app/key_translation.h"
#include "dialogs/help.h"
#include "kit/terminal/terminal_api.h"
#include "platform/keyboard.h"
#include "resources/tables.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Holds the HTML manual in the source tree against the program's own tables. Links and help topics
// go through targetExists, which looks for the page and then for the id inside it. The keyboard
// tables are cut out of their page, reduced to lines of cells, and compared as one text with lines
// built from the accelerator table and KeySequenceFor, so wording and row order must both agree.
// Pages are read with regular expressions, which expect plainly written tags rather than arbitrary
// HTML.
const fs::path kManual = fs::path(OSTRA_SOURCE_DIR) / "doc" / "manual";

std::string pageText(const fs::path& page) {
    std::ifstream in(page);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The iterator refers to the text and the pattern without copying them. Callers may still pass
// temporaries, because these live until the call returns and the results are copied out.
std::vector<std::string> matches(const std::string& text, const std::regex& pattern, int group = 1) {
    std::vector<std::string> found;
    for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it)
        found.push_back((*it)[group].str());
    return found;
}

std::set<std::string> idsOf(const fs::path& page) {
    // The raw string needs its own delimiter, since the pattern itself contains a parenthesis
    // followed by a quote, which would end a plain one.
    const std::vector<std::string> ids = matches(pageText(page), std::regex(R"re(\bid="([^"]+)")re"));
    return {ids.begin(), ids.end()};
}

// "Page#anchor" exists: the page is in the manual and holds an element with that id.
bool targetExists(const std::string& target, std::string& why) {
    const size_t hash = target.find('#');
    // Without a '#', hash is npos and substr takes the whole target. An empty target names the
    // manual folder itself, which is refused below as not being a regular file.
    const fs::path page = kManual / target.substr(0, hash);
    if (!fs::is_regular_file(page)) {
        why = "no page " + page.string();
        return false;
    }
    // A target ending in a bare '#' fails too, because idsOf collects only ids of at least one
    // character.
    if (hash != std::string::npos && !idsOf(page).count(target.substr(hash + 1))) {
        why = page.filename().string() + " has no id " + target.substr(hash + 1);
        return false;
    }
    return true;
}

std::vector<fs::path> pages() {
    std::vector<fs::path> found;
    // Only the top folder is searched, and the order of the entries is unspecified.
    for (const auto& entry : fs::directory_iterator(kManual))
        if (entry.path().extension() == ".html") found.push_back(entry.path());
    return found;
}

// The text between the tags of an element with this id (the first table or list of that id).
std::string elementText(const std::string& page, const std::string& id) {
    const std::string text = pageText(kManual / page);
    const size_t start = text.find("id=\"" + id + "\"");
    // An unknown id gives empty text and so no rows, which fails the comparison in the tests.
    if (start == std::string::npos) return "";
    const size_t end = text.find("</table>", start);
    // The cut starts inside the opening tag, which does no harm because tableRows looks only for
    // whole rows. Without a closing tag it runs to the end of the page.
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Rows of a table as "cell | cell | ...", tags dropped and entities read.
std::vector<std::string> tableRows(const std::string& table) {
    std::vector<std::string> rows;
    // [\s\S] is used because '.' does not match line breaks, and the lazy *? stops at the nearest
    // closing tag instead of swallowing all rows as one. A row or cell tag with attributes is not
    // matched.
    for (const std::string& row : matches(table, std::regex(R"(<tr>([\s\S]*?)</tr>)"))) {
        std::string line;
        for (std::string cell : matches(row, std::regex(R"(<td>([\s\S]*?)</td>)"))) {
            cell = std::regex_replace(cell, std::regex("<[^>]+>"), "");
            // No other entity is translated, so one in a cell would show up as a difference.
            cell = std::regex_replace(cell, std::regex("&amp;"), "&");
            line += (line.empty() ? "" : " | ") + cell;
        }
        // A heading row made of <th> cells yields no <td> match and is dropped here.
        if (!line.empty()) rows.push_back(line);
    }
    return rows;
}

// One text with a row per line lets a failed comparison print a line-by-line difference.
std::string joined(const std::vector<std::string>& rows) {
    std::string text;
    for (const std::string& row : rows) text += row + "\n";
    return text;
}

std::string withoutMnemonic(const char* text) {
    std::string plain;
    // The shortcut follows the tab and is left out: "&Dial...\tAlt+D" becomes "Dial...".
    for (const char* p = text; *p && *p != '\t'; ++p)
        if (*p != '&') plain += *p;
    return plain;
}

// "File / Directory..." for each command of the menu.
std::map<uint16_t, std::string> menuCommandNames() {
    std::map<uint16_t, std::string> names;
    for (const plat::PopupResource& popup : resources::mainMenu())
        for (const plat::MenuItemResource& item : popup.items)
            if (item.command) names[item.command] = withoutMnemonic(popup.text) + " / " + withoutMnemonic(item.text);
    return names;
}

std::string keyName(const plat::AcceleratorResource& a) {
    std::string name;
    // The modifiers come in the fixed order Ctrl, Shift, Alt, and the manual has to write them the
    // same way.
    if (hasModifier(a.modifiers, plat::KeyModifiers::Control)) name += "Ctrl+";
    if (hasModifier(a.modifiers, plat::KeyModifiers::Shift)) name += "Shift+";
    if (hasModifier(a.modifiers, plat::KeyModifiers::Alt)) name += "Alt+";
    if (a.virtualKey == plat::vk::insert) return name + "Ins";
    if (a.virtualKey >= plat::vk::f1 && a.virtualKey <= plat::vk::f12)
        return name + "F" + std::to_string(a.virtualKey - plat::vk::f1 + 1);
    // Any other key code is taken as its character, so 'D' with Alt gives "Alt+D".
    return name + char(a.virtualKey);
}

std::vector<std::string> expectedAcceleratorRows() {
    const std::map<uint16_t, std::string> names = menuCommandNames();
    std::vector<std::string> rows;
    for (const plat::AcceleratorResource& a : resources::mainAccelerators()) {
        const auto named = names.find(a.command);
        // A command without a menu item is taken for a script button, numbered from 1584: 1584
        // gives button 1 and 1593 gives button 10. A new accelerator outside the menu would get
        // such a name too.
        const std::string command = named != names.end()
                                        ? named->second
                                        : "Script button " + std::to_string(a.command - 1584 + 1);
        rows.push_back(keyName(a) + " | " + command);
    }
    return rows;
}

std::string sequenceText(int16_t type, uint16_t key, bool control) {
    uint8_t out[kLongestKeySequence];
    const int length = KeySequenceFor(type, '[', int16_t(key + kKeyCodeBase), HeldKeys{control, false}, out);
    // Length 0 means the key sends nothing, which the manual shows as a dash.
    if (length == 0) return "—";
    std::string text;
    for (int i = 0; i < length; ++i) {
        if (!text.empty()) text += ' ';
        // Bytes are separated by spaces and the two control codes spelled out, so 27, '[', 'A'
        // would read "ESC [ A".
        if (out[i] == 27) text += "ESC";
        else if (out[i] == 127) text += "DEL";
        else text += char(out[i]);
    }
    return text;
}

std::vector<std::string> expectedTerminalKeyRows() {
    const struct {
        uint16_t key;
        const char* name;
    } keys[] = {
        {plat::vk::up, "Up"},          {plat::vk::down, "Down"},       {plat::vk::right, "Right"},
        {plat::vk::left, "Left"},      {plat::vk::home, "Home"},       {plat::vk::end, "End"},
        {plat::vk::pageUp, "Page Up"}, {plat::vk::pageDown, "Page Down"}, {plat::vk::del, "Delete"},
        {plat::vk::f1, "F1"},          {plat::vk::f1 + 1, "F2"},       {plat::vk::f1 + 2, "F3"},
        {plat::vk::f1 + 3, "F4"},
    };
    std::vector<std::string> rows;
    // The columns are the key name, then the sequence for ANSI, for VT100, and for VT100 with Ctrl
    // held.
    for (const auto& k : keys)
        rows.push_back(std::string(k.name) + " | " + sequenceText(kTerminalAnsi, k.key, false) + " | " +
                       sequenceText(kTerminalVt100, k.key, false) + " | " + sequenceText(kTerminalVt100, k.key, true));
    return rows;
}

} // namespace

TEST(Manual, EveryLinkLeadsToAPageAndAnchorThatExist) {
    // With no pages the loop would check nothing and pass.
    ASSERT_FALSE(pages().empty());
    for (const fs::path& page : pages()) {
        const std::string text = pageText(page);
        for (const std::string& href : matches(text, std::regex(R"re(\bhref="([^"]*)")re"))) {
            if (href.rfind("http://", 0) == 0 || href.rfind("https://", 0) == 0 || href.rfind("mailto:", 0) == 0)
                continue;
            // A link within the page gets its own file name in front: "#top" in index.html is
            // looked up as "index.html#top".
            const std::string target = href[0] == '#' ? page.filename().string() + href : href;
            std::string why;
            EXPECT_TRUE(targetExists(target, why)) << page.filename() << " links to " << href << ": " << why;
        }
    }
}

TEST(Manual, EveryHelpContextOpensAnExistingTopic) {
    // This list is kept by hand, so a new help context is checked only once it is added here.
    for (unsigned context : {10u, 11u, 12u, 13u, 1500u, 1501u, 1502u, 1541u, 1543u, 1546u, 1547u, 1551u, 1552u,
                             1560u, 1561u, 1562u, 1563u, 1564u, 1565u, 1566u, 1567u, 1568u, 1569u, 1580u, 1600u,
                             1601u, 1602u, 1604u, 2120u}) {
        std::string why;
        EXPECT_TRUE(targetExists(HelpTopicOf(context), why)) << context << ": " << why;
    }
    // An unknown context falls back to the front page.
    EXPECT_EQ(HelpTopicOf(9999), "index.html");
}

TEST(Manual, TheKeyboardReferenceListsTheAcceleratorsTheProgramHas) {
    EXPECT_EQ(joined(tableRows(elementText("keyboard.html", "accelerators"))), joined(expectedAcceleratorRows()));
}

TEST(Manual, TheKeyboardReferenceGivesTheSequencesTheKeysSend) {
    EXPECT_EQ(joined(tableRows(elementText("keyboard.html", "terminal-keys"))), joined(expectedTerminalKeyRows()));
}

TEST(Manual, TheCommandReferenceNamesEveryMenuCommand) {
    const std::string text = pageText(kManual / "commands.html");
    for (const auto& [command, name] : menuCommandNames()) {
        // Cuts "File / Directory..." down to "Directory...". The check goes one way only: an entry
        // in the manual for a command the menu lacks is not noticed.
        const std::string item = name.substr(name.find(" / ") + 3);
        EXPECT_NE(text.find("<dt>" + item + "</dt>"), std::string::npos) << name << " (" << command << ")";
    }
}
