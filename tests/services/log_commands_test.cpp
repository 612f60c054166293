// Open Log's words: a file that cannot be opened and a second log are said in a message
// box, and the log that is open goes on untouched.

#include "app/log_commands.h"
#include "kit/services/services_api.h"
#include "platform/eventwait.h"
#include "platform/msgbox.h"
#include "platform/testing.h"
#include "tests/support/file_text.h"
#include "tests/support/zeroed_session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

TEST(LogCommands, AFailedOpenAndASecondLogAreSaid) {
    plat::initToolkit();
    auto session = ZeroedSession();
    Session* s = session.get();
    // A zeroed session would hold descriptor 0, which is standard input. -1 stands for no open
    // file.
    s->logFile = -1;
    // The answer is set before the call, since the box comes up inside OpenLogOn and no user is
    // there to close it.
    plat::harness::answerNextMessageBox(plat::id::ok);
    EXPECT_EQ(OpenLogOn(s, "/no-such-folder/x.log"), 0);
    EXPECT_STREQ(plat::harness::lastMessageBoxText(),
                 "The capture log /no-such-folder/x.log cannot be opened (No such file or directory).");
    EXPECT_STREQ(plat::harness::lastMessageBoxCaption(), "Open Log...");

    const fs::path first = fs::temp_directory_path() / ("ostra-first-" + std::to_string(getpid()) + ".log");
    fs::remove(first);
    ASSERT_EQ(OpenLogOn(s, first.c_str()), 1);
    LogRawData(s, reinterpret_cast<const uint8_t*>("kept"), 4);
    plat::harness::answerNextMessageBox(plat::id::ok);
    // The refusal comes back as 0 before a file is asked for, and the first log stays open. That
    // is why " on" still lands behind "kept" in the same file.
    EXPECT_EQ(OpenLogCommand(s), 0) << "no picker, so no file is emptied";
    EXPECT_STREQ(plat::harness::lastMessageBoxText(), "A capture log is open already: close it first.");
    LogRawData(s, reinterpret_cast<const uint8_t*>(" on"), 3);
    // Closed before the file is read and removed, so the session no longer holds it.
    LOG_LOGFUNC(s, nullptr, log_op::close, 0);
    EXPECT_EQ(FileText(first), "kept on");
    fs::remove(first);
}

} // namespace
