// The program's exit status is the quit message's: the session's exitStatus, which a
// command-line script's EXIT code sets.
#include "tests/support/in_process_program.h"

#include "platform/window.h"

#include <gtest/gtest.h>

namespace {

TEST(ScriptExitStatus, TheClosingMainWindowQuitsWithTheSessionsExitStatus) {
    InProcessProgram program;
    ASSERT_TRUE(program.started());
    program.session()->exitStatus = 9;
    plat::destroyWindow(program.mainWindow());
    EXPECT_EQ(RunMessageLoop(program.mainWindow(), program.resources().accelerators), 9);
}

} // namespace
