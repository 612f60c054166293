// The real program on an X server of its own (Xvfb): its menu bar opens with Alt and a
// letter and with a mouse click on a title, as xdotool presses and clicks; the window-tree
// dump written by the program shows the pop-up that is open.
#include "tests/app/run_program.h"
#include "tests/support/x_display.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

// Starts the program, lets act() work on its window once it shows, and answers the dump
// the program writes a little later.
std::string runAndDump(const XDisplay& x, const std::function<void(const std::string& window)>& act) {
    std::string home = runprog::makeHome();
    std::string png = home + "/shot.png";
    runprog::Child child = runprog::start(home,
                                          {{"QT_QPA_PLATFORM", "xcb"},
                                           {"DISPLAY", x.name()},
                                           {"OSTRA_SNAPSHOT", png},
                                           {"OSTRA_SNAPSHOT_AFTER_MS", "2500"},
                                           {"OSTRA_QUIT_AFTER_MS", "3500"}});
    std::string window = x.xdotool("search --sync --onlyvisible --name '^Ostrapine'");
    window = window.substr(0, window.find('\n'));
    if (!window.empty()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        act(window);
    }
    EXPECT_EQ(runprog::wait(child, 10000), 0);
    std::ifstream in(fs::path(png).replace_extension(".txt"));
    std::string dump((std::istreambuf_iterator<char>(in)), {});
    fs::remove_all(home);
    return dump;
}

TEST(MenuProgram, AltAndALetterOpenAPopup) {
    XDisplay x;
    if (!x.ready()) {
        GTEST_SKIP() << "no Xvfb or xdotool";
    }
    std::string dump = runAndDump(x, [&](const std::string& window) {
        x.xdotool("windowactivate --sync " + window);
        x.xdotool("key --window " + window + " alt+g");
    });
    EXPECT_NE(dump.find("popup \"Settin&gs\" open"), std::string::npos) << dump.substr(0, 2000);
    EXPECT_NE(dump.find("menubar popups=6"), std::string::npos);
}

TEST(MenuProgram, AClickOnATitleOpensItsPopup) {
    XDisplay x;
    if (!x.ready()) {
        GTEST_SKIP() << "no Xvfb or xdotool";
    }
    std::string dump =
        runAndDump(x, [&](const std::string& window) { x.xdotool("mousemove --window " + window + " 12 10 click 1"); });
    EXPECT_NE(dump.find("popup \"&File\" open"), std::string::npos) << dump.substr(0, 2000);
}

} // namespace
