// The Settings commands in the running program: the Terminal dialog's settings reach the
// terminal at once and survive a save and a restart; Tools and Function Keys rebuild their
// bars; the snapshot's dump shows every bar.

#include "app/config.h"
#include "app/main_bars.h"
#include "app/mainwindow.h"
#include "common/program_messages.h"
#include "common/session.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "platform/queue.h"
#include "platform/snapshot.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "tests/support/dialog_user.h"
#include "tests/support/in_process_program.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

using settingstest::Press;
using settingstest::Then;

namespace {

// Sent, not posted: the call returns once the command is handled, so a dialog it opens has closed
// again by the next line. The Then steps that work the dialog must therefore be set up before this
// call.
void Command(Session* s, uint16_t command) { plat::sendMessage(s->mainWindow, plat::wm::command, command, 0); }

// The snapshot call writes a text dump beside the picture, under the same name with ".txt" for
// ".png"; cutting the last four characters gives the common stem.
std::string Dump() {
    const std::string png = std::string(plat::programDirectory()) + "/settings.png";
    EXPECT_TRUE(plat::writeSnapshot(png.c_str()));
    std::ifstream in(png.substr(0, png.size() - 4) + ".txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The inner block ends the first program before the second one starts, so what the second knows
// can only come from the saved configuration.
TEST(SettingsCommands, TerminalSettingsApplyAtOnceAndSurviveARestart) {
    {
        InProcessProgram program;
        ASSERT_TRUE(program.started());
        Session* s = program.session();
        Then("Terminal...", [](plat::Hwnd d) {
            plat::setDlgItemText(d, 119, "30"); // rows
            plat::setDlgItemText(d, 120, "132"); // columns
            plat::setDlgItemText(d, 118, "300"); // buffer
            plat::checkDlgButton(d, 224, 1); // local echo
            Press(d, plat::id::ok);
        });
        Command(s, 1568);
        EXPECT_EQ(s->bufferRows, 30);
        EXPECT_EQ(s->columns, 132);
        EXPECT_EQ(s->terminalSettings.bufferLines, 300);
        EXPECT_EQ(s->terminalSettings.localEcho, 1);
        const TerminalSettings before = s->terminalSettings;
        // 40 differs from the 30 now in force, so a dialog that stored its fields before Cancel
        // would show up in the comparison.
        Then("Terminal...", [](plat::Hwnd d) {
            plat::setDlgItemText(d, 119, "40");
            Press(d, plat::id::cancel);
        });
        Command(s, 1568);
        EXPECT_EQ(std::memcmp(&before, &s->terminalSettings, sizeof before), 0) << "Cancel changes nothing";
        Command(s, 1504); // Save Configuration
    }
    InProcessProgram restarted;
    ASSERT_TRUE(restarted.started());
    EXPECT_EQ(restarted.session()->terminalSettings.screenRows, 30);
    EXPECT_EQ(restarted.session()->terminalSettings.screenColumns, 132);
    EXPECT_EQ(restarted.session()->terminalSettings.localEcho, 1);
    // The saved rows must reach the running terminal again, not just the settings record.
    EXPECT_EQ(restarted.session()->bufferRows, 30);
}

TEST(SettingsCommands, ToolsRebuildTheToolBarAndTheDumpListsEveryBar) {
    InProcessProgram program;
    ASSERT_TRUE(program.started());
    Session* s = program.session();
    // All bars are switched on first, because the dump is searched for each of them further down.
    for (int16_t& bar : s->barsShown) bar = 1;
    ShowBarsAsStored(s);
    Then("Configure Tools...", [](plat::Hwnd d) {
        for (unsigned id :
             {3u, 10u, 190u, 204u, 241u, 11u, 12u, 13u, 9u, 14u, 15u, 16u, 4u, 7u, 8u, 17u, 18u, 19u, 6u, 5u})
            plat::checkDlgButton(d, id, 0);
        // checkDlgButton sets the mark without telling the dialog, so the click's command is sent
        // by hand to make it look at its boxes again. The same is done after Exit and Help are
        // ticked; otherwise OK would stay grey when it is pressed.
        plat::sendMessage(d, plat::wm::command, 6, 0);
        const bool okWhenNone = plat::isWindowEnabled(plat::getDlgItem(d, plat::id::ok));
        EXPECT_FALSE(okWhenNone) << "no tool chosen greys OK";
        plat::checkDlgButton(d, 6, 1); // Exit
        plat::checkDlgButton(d, 5, 1); // Help
        plat::sendMessage(d, plat::wm::command, 5, 0);
        Press(d, plat::id::ok);
    });
    Command(s, 1567);
    const std::string dump = Dump();
    const size_t exit = dump.find("command=1503"), help = dump.find("command=1600");
    ASSERT_NE(exit, std::string::npos) << dump;
    ASSERT_NE(help, std::string::npos);
    // The buttons' order in the dump is their order on the bar. Exit comes before Help, and 1540,
    // whose tool was cleared, has no button left.
    EXPECT_LT(exit, help);
    EXPECT_EQ(dump.find("command=1540"), std::string::npos);
    for (const char* bar : {"StatusBar", "InfoBar", "ButtonBar", "LightsBar", "FuncBar", "TxtWindow"})
        EXPECT_NE(dump.find(bar), std::string::npos) << bar;
    EXPECT_NE(dump.find("text=\"Stopped\""), std::string::npos) << "the script pane";
    EXPECT_NE(dump.find("text=\"Closed\""), std::string::npos) << "the log pane";
    EXPECT_NE(dump.find("Button id=1227 text=\"F3\""), std::string::npos);
}

TEST(SettingsCommands, AFunctionKeyTextIsCutToItsLengthAndATildeRefused) {
    InProcessProgram program;
    ASSERT_TRUE(program.started());
    Session* s = program.session();
    std::string shown;
    // Far longer than a key's text can be: only the first 29 characters are kept, so the carets at
    // the end never reach the session.
    const std::string longText = std::string(300, 'x') + "^^^ ^[^";
    // The steps are used in the order they are set up: the tilde in field 207 makes the first OK
    // fail, the error box is answered, and the second pass corrects that field alone. One Command
    // call runs through all of them.
    Then("Function Keys...", [&](plat::Hwnd d) {
        plat::setDlgItemText(d, 205, longText.c_str());
        plat::setDlgItemText(d, 207, "ls~-l");
        Press(d, plat::id::ok);
    });
    settingstest::ExpectErrorBox(shown);
    Then("Function Keys...", [](plat::Hwnd d) {
        plat::setDlgItemText(d, 207, "^Bbad ^escape^");
        Press(d, plat::id::ok);
    });
    Command(s, 1560);
    EXPECT_EQ(shown.find("Invalid function key string entered."), 0u);
    // The long text was typed only in the refused first pass, so this also shows that a refusal
    // does not lose the other fields. Field 205 is string 0 and field 207 is string 2.
    EXPECT_EQ(std::string(s->funcKeyStrings[0]), std::string(29, 'x'));
    EXPECT_STREQ(s->funcKeyStrings[2], "^Bbad ^escape^") << "escapes are read when the key is typed";
}

TEST(SettingsCommands, AScriptThatCannotBeFoundIsRefusedAndANewNameGetsItsButton) {
    InProcessProgram program;
    ASSERT_TRUE(program.started());
    Session* s = program.session();
    // Each refused name gets its own string, so the two error boxes are checked separately
    // although a single command runs all five steps.
    std::string missing, tilde;
    Then("Configure Scripts...", [](plat::Hwnd d) {
        plat::setDlgItemText(d, 32, "missing.txt");
        Press(d, plat::id::ok);
    });
    settingstest::ExpectErrorBox(missing);
    Then("Configure Scripts...", [](plat::Hwnd d) {
        plat::setDlgItemText(d, 32, "log~1.osp");
        Press(d, plat::id::ok);
    });
    settingstest::ExpectErrorBox(tilde);
    Then("Configure Scripts...", [](plat::Hwnd d) {
        plat::setDlgItemText(d, 32, "mylogon");
        Press(d, plat::id::ok);
    });
    Command(s, 1566);
    EXPECT_EQ(missing, "Script file cannot be found.");
    EXPECT_EQ(tilde, "Script file cannot be found.");
    // A name typed without an extension gets ".OSP", while the button's caption leaves the
    // extension out and starts with a capital. The test makes no such file, yet the name is
    // accepted.
    EXPECT_STREQ(s->scriptButtonName[2], "mylogon.OSP");
    EXPECT_NE(Dump().find("command=1586 caption=\"Mylogon\""), std::string::npos);
}

} // namespace
