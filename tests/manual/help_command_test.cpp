// Help in the running program: the Help menu's commands and a dialog's Help button hand the
// manual's page to the desktop's browser (a stand-in here that notes what it was given), and
// a missing manual or browser is told in the program's words.

#include "../support/dialog_user.h"
#include "../support/in_process_program.h"

#include "platform/msgbox.h"
#include "platform/testing.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

const std::string kHome = std::getenv("OSTRA_HOME");

// Each test its own note: ctest runs them side by side in one program directory.
std::string openedNote() {
    return kHome + "/browser-opened-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
}

// A browser that writes the address it was asked to show.
void useNotingBrowser() {
    const std::string script = openedNote() + ".sh";
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << openedNote() << "'\n";
    fs::permissions(script, fs::perms::owner_all);
    setenv("OSTRA_BROWSER", script.c_str(), 1);
    fs::remove(openedNote());
}

// The addresses the browser was given, once count of them have come.
std::string opened(size_t count) {
    std::string text;
    for (int i = 0; i < 750; ++i) { // up to 15 s: the browser runs on its own, late on a loaded machine
        std::ifstream in(openedNote());
        std::stringstream all;
        all << in.rdbuf();
        text = all.str();
        if (size_t(std::count(text.begin(), text.end(), '\n')) >= count) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return text;
}

std::string pageUrl(const std::string& page) {
    return "file://" + fs::canonical(fs::path(OSTRA_SOURCE_DIR) / "doc" / "manual").string() + "/" + page;
}

} // namespace

TEST(HelpCommands, EachOpensItsPageInTheBrowser) {
    useNotingBrowser();
    unsetenv("OSTRA_MANUAL");
    InProcessProgram program;
    ASSERT_TRUE(program.started());
    for (unsigned command : {1600u, 1601u, 1602u, 1604u})
        plat::sendMessage(program.mainWindow(), plat::wm::command, command, 0);
    EXPECT_EQ(opened(4),
              pageUrl("index.html") + "\n" + pageUrl("keyboard.html") + "\n" + pageUrl("commands.html") + "\n" +
                  pageUrl("using-help.html") + "\n");
}

TEST(HelpCommands, ADialogsHelpButtonOpensItsTopic) {
    useNotingBrowser();
    unsetenv("OSTRA_MANUAL");
    InProcessProgram program;
    ASSERT_TRUE(program.started());
    settingstest::Then("Terminal...", [](plat::Hwnd d) {
        plat::sendMessage(d, plat::wm::command, 5, 0);
        settingstest::Press(d, plat::id::cancel);
    });
    plat::sendMessage(program.mainWindow(), plat::wm::command, 1568, 0);
    EXPECT_EQ(opened(1), pageUrl("terminal.html#settings") + "\n");
}

TEST(HelpCommands, AManualInAFolderWithSpacesIsAddressedWhole) {
    useNotingBrowser();
    const std::string folder = kHome + "/my manual";
    fs::create_directories(folder);
    std::ofstream(folder + "/index.html") << "<html></html>";
    setenv("OSTRA_MANUAL", folder.c_str(), 1);
    InProcessProgram program;
    ASSERT_TRUE(program.started());
    plat::sendMessage(program.mainWindow(), plat::wm::command, 1600, 0);
    EXPECT_EQ(opened(1), "file://" + kHome + "/my%20manual/index.html\n");
    unsetenv("OSTRA_MANUAL");
}

TEST(HelpCommands, AMissingManualOrBrowserIsToldInTheProgramsWords) {
    const std::string empty = kHome + "/no-manual";
    fs::create_directories(empty);
    const struct {
        const char* manual;
        const char* browser;
        const char* said;
    } cases[] = {
        {empty.c_str(), nullptr, "The manual is not installed: its pages belong in share/doc/ostrapine/manual."},
        {nullptr, "/nonexistent/browser", "No browser could be started to show the manual."},
    };
    InProcessProgram program;
    ASSERT_TRUE(program.started());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        c.manual ? setenv("OSTRA_MANUAL", c.manual, 1) : unsetenv("OSTRA_MANUAL");
        c.browser ? setenv("OSTRA_BROWSER", c.browser, 1) : unsetenv("OSTRA_BROWSER");
        plat::harness::answerNextMessageBox(plat::id::ok);
        plat::sendMessage(program.mainWindow(), plat::wm::command, 1600, 0);
        EXPECT_EQ(std::string(plat::harness::lastMessageBoxText()).rfind(c.said, 0), 0u)
            << plat::harness::lastMessageBoxText();
    }
    unsetenv("OSTRA_MANUAL");
    unsetenv("OSTRA_BROWSER");
}
