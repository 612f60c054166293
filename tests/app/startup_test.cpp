/*
 * Starts the program inside the test process and inspects the session, its memory blocks, the
 * first command in the queue, the library's shared objects and the window's placement. Startup
 * tests call StartProgram and FreeProgram themselves through a shared fixture, whereas the
 * InProcess and Placement tests leave that to InProcessProgram. The message queue belongs to the
 * whole process, so messages left by one program, above all its quit, must be drained before the
 * next one starts.
 */
#include "app/mainwindow.h"
#include "app/program_icons.h"
#include "app/startup.h"
#include "common/session.h"
#include "kit/library.h"
#include "platform/eventwait.h"
#include "platform/memory.h"
#include "platform/messages.h"
#include "platform/module.h"
#include "platform/profile.h"
#include "platform/queue.h"
#include "platform/resources.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "tests/support/in_process_program.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

using namespace plat;

namespace {

// A configuration file exists, so start-up is not a first run (which asks for a port).
void HaveConfiguration() {
    // Append mode makes the file when it is missing and leaves the contents of an existing one
    // alone.
    std::string path = std::string(programDirectory()) + "/OSTRA.INI";
    if (FILE* f = std::fopen(path.c_str(), "a")) std::fclose(f);
}

class Startup : public ::testing::Test {
protected:
    void SetUp() override {
        initToolkit();
        HaveConfiguration();
        ASSERT_TRUE(startLibraries());
        // Counted after the libraries have started, so blocks they hold for good are not taken for
        // a leak of the program.
        blocksBefore = globalBlockCount();
    }
    // Some tests have already freed the program, so FreeProgram must bear a second call on the
    // same resources.
    void TearDown() override {
        FreeProgram(resources);
        harness::pumpPending();
    }
    ProgramResources resources;
    unsigned blocksBefore = 0;
};

TEST_F(Startup, MainWindowCarriesTheSessionAndTheTitle) {
    ASSERT_TRUE(StartProgram("", resources));
    Session* s = resources.session;
    Hwnd main = s->mainWindow;
    EXPECT_EQ(harness::findWindow("Ostrapine"), main);
    char title[64];
    getWindowText(main, title, sizeof title);
    EXPECT_STREQ(title, "Ostrapine");
    EXPECT_EQ(SessionOf(main), s) << "window long 0 holds the Session";
    EXPECT_TRUE(isWindowVisible(main));
    EXPECT_EQ(s->commId, -1);
    EXPECT_EQ(s->scriptTimer, -1);
    EXPECT_EQ(s->modemInitPending, 1);
    EXPECT_NE(s->idleIcon, HIcon::None);
    EXPECT_NE(s->sessionIcon, HIcon::None);
    EXPECT_EQ(getClassIcon(main), s->idleIcon);
}

TEST_F(Startup, SessionAndBuffersAreZeroFilledBlocksFreedAtTheEnd) {
    ASSERT_TRUE(StartProgram("", resources));
    EXPECT_EQ(globalSize(resources.workBlock), 16384u);
    EXPECT_EQ(globalSize(resources.readBlock), 16384u);
    EXPECT_GE(globalSize(resources.sessionBlock), 3551u);
    const uint8_t* work = resources.session->workBuffer;
    const uint8_t* read = resources.session->readBuffer;
    ASSERT_NE(work, nullptr);
    ASSERT_NE(read, nullptr);
    for (int i = 0; i < 16384; ++i) {
        ASSERT_EQ(work[i], 0);
        ASSERT_EQ(read[i], 0);
    }
    // Freed here and not left to TearDown, so that the block count can be compared while the test
    // still runs.
    FreeProgram(resources);
    EXPECT_EQ(globalBlockCount(), blocksBefore);
    EXPECT_EQ(harness::findWindow("Ostrapine"), Hwnd::None);
}

// "-S" names an empty script, so it leads to the same 1549 as an empty line; only a real name
// gives 1594.
TEST_F(Startup, FirstCommandIsConnectLocalOrTheScriptStart) {
    struct Case {
        const char* line;
        WParam command;
        const char* script;
    } cases[] = {{"", 1549, ""}, {"-shost", 1594, "host"}, {"-S", 1549, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ASSERT_TRUE(StartProgram(c.line, resources));
        Message msg;
        bool found = false;
        // Earlier messages are dispatched as usual, but the first command is taken out and kept in
        // msg, so it is checked without being carried out. A quit ends the search with found still
        // false.
        while (peekMessage(msg, PeekMode::Remove) && msg.message != wm::quit) {
            if (msg.message == wm::command) {
                found = true;
                break;
            }
            dispatchMessage(msg);
        }
        ASSERT_TRUE(found);
        EXPECT_EQ(msg.wParam, c.command);
        EXPECT_EQ(msg.hwnd, resources.session->mainWindow);
        EXPECT_STREQ(resources.session->pendingScript, c.script);
        EXPECT_EQ(resources.session->scriptFromCommandLine, c.script[0] ? 1 : 0);
        // This stays 1549 even when the first command is the script's 1594.
        EXPECT_EQ(resources.session->activeSessionCommand, 1549);
        FreeProgram(resources);
        // The quit of the destroyed window would end the next program's start-up: a quit
        // is never lost, not even in the pacing calibration.
        while (peekMessage(msg, PeekMode::Remove) && msg.message != wm::quit) {}
    }
}

TEST(InProcess, DestroyingTheMainWindowEndsTheLoopWithZero) {
    InProcessProgram program;
    ASSERT_TRUE(program.started());
    program.session()->skipExitDialog = 1; // the configuration's "exit without asking"
    // Posted before the loop starts, because RunMessageLoop returns only when the program ends.
    postMessage(program.mainWindow(), wm::close, 0, 0);
    EXPECT_EQ(RunMessageLoop(program.mainWindow(), program.resources().accelerators), 0);
    EXPECT_FALSE(isWindow(program.mainWindow()));
}

TEST_F(Startup, TheLibraryMadeItsSharedObjects) {
    const LibraryObjects& lib = Library();
    EXPECT_EQ(lib.instance, kLibraryInstance);
    EXPECT_NE(lib.barFont, HGdi::None);
    EXPECT_NE(lib.lightGreyBrush, HGdi::None);
    EXPECT_NE(lib.greyPen, HGdi::None);
    EXPECT_GT(lib.systemCharHeight, 0);
    EXPECT_GT(lib.barCharWidth, 0);
    EXPECT_EQ(lib.barCharHeight, lib.systemCharHeight) << "the bar font has the system font's height";
    // The bar leaves 8 pixels beyond its text: characters 16 high give a bar of 24.
    EXPECT_EQ(lib.barHeight, lib.barCharHeight + 8);
}

} // namespace

namespace {

// The stored placement ("Other": x, width, y, height, show state) decides the main window's.
TEST(Placement, FollowsTheStoredShowStateAndRectangle) {
    // The stored order is x, width, y, height, but a Rect holds left, top, right, bottom:
    // 40,500,30,300 becomes 40, 30, 40 + 500 = 540 and 30 + 300 = 330.
    struct Case {
        const char* other;
        bool iconic, zoomed;
        Rect rect; // checked for the normal state only
    } cases[] = {
        {"40,500,30,300,1", false, false, Rect{40, 30, 540, 330}},
        {"40,500,30,300,2", true, false, Rect{}},
        {"40,500,30,300,3", false, true, Rect{}},
    };
    initToolkit();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.other);
        std::string ini = std::string(programDirectory()) + "/OSTRA.INI";
        // Written before the program is made, since the placement is read while it starts.
        ASSERT_TRUE(writePrivateProfileString("Ostrapine", "Other", c.other, ini.c_str()));
        InProcessProgram program;
        ASSERT_TRUE(program.started());
        Hwnd main = program.mainWindow();
        EXPECT_EQ(isIconic(main), c.iconic);
        EXPECT_EQ(isZoomed(main), c.zoomed);
        if (!c.iconic && !c.zoomed) {
            EXPECT_EQ(getWindowRect(main), c.rect);
        }
        // Element 0 is x and element 3 the height, checked for the iconic and zoomed cases too,
        // where the window's real rectangle differs.
        EXPECT_EQ(program.session()->windowPlacement[0], 40) << "the stored values stay";
        EXPECT_EQ(program.session()->windowPlacement[3], 300);
        // A null value removes the key, so the placement does not carry over into later tests.
        writePrivateProfileString("Ostrapine", "Other", nullptr, ini.c_str());
    }
}

} // namespace
