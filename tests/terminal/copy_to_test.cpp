// Copy To: the selected text into a file as the desktop's text, and the files that cannot
// take it (a folder that does not exist, a full disk) said in a message box, the selection kept.

#include "terminal_fixture.h"

#include "app/copy_commands.h"
#include "platform/messages.h"
#include "platform/mouse.h"
#include "platform/msgbox.h"
#include "platform/profile.h"
#include "platform/queue.h"
#include "tests/support/file_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Rows 1..3 of the screen hold CP437 art; the drag selects from row 1, column 3 to row 3, column 3.
SessionPtr Selected() {
    SessionPtr s = termtest::WindowedTerminal(0);
    termtest::Feed(s.get(), "\xC9\xCD\xCD\xBB\r\n\xBA\xB0\xB1\xBA\r\n\xC8\xCD\xCD\xBC\r\n");
    auto at = [&](int row, int column) {
        return plat::LParam(plat::makeLong(uint16_t(column * s->charWidth + 1), uint16_t(row * s->lineHeight + 1)));
    };
    plat::postMessage(s->terminalWindow, plat::wm::lButtonDown, plat::mk::lButton, at(0, 2));
    plat::postMessage(s->terminalWindow, plat::wm::mouseMove, plat::mk::lButton, at(2, 2));
    plat::postMessage(s->terminalWindow, plat::wm::lButtonUp, 0, at(2, 2));
    plat::harness::pumpPending();
    return s;
}

TEST(CopyTo, TheSelectionGoesIntoTheFileAsUtf8WithItsNul) {
    SessionPtr s = Selected();
    ASSERT_EQ(s->hasSelection, 1);
    const fs::path file = fs::path(plat::programDirectory()) / "copied.txt";
    { std::ofstream(file) << "old content that must go"; }
    ASSERT_TRUE(CopySelectionTo(s.get(), file.c_str()));
    EXPECT_EQ(FileText(file), std::string("═╗\r\n║░▒║\r\n╚═") + '\0');
    EXPECT_EQ(s->hasSelection, 0) << "the selection is removed";
}

TEST(CopyTo, AFileThatCannotBeWrittenIsSaidAndTheSelectionStays) {
    struct Case {
        const char* path;
        const char* reason;
    };
    for (const Case& c :
         {Case{"/no-such-folder/x.txt", "No such file or directory"}, Case{"/dev/full", "No space left on device"}}) {
        SCOPED_TRACE(c.path);
        SessionPtr s = Selected();
        plat::harness::answerNextMessageBox(plat::id::ok);
        EXPECT_FALSE(CopySelectionTo(s.get(), c.path));
        EXPECT_EQ(std::string(plat::harness::lastMessageBoxText()),
                  std::string("The selected text could not be written to ") + c.path + " (" + c.reason + ").");
        EXPECT_STREQ(plat::harness::lastMessageBoxCaption(), "Copy To...");
        EXPECT_EQ(s->hasSelection, 1);
    }
}

} // namespace
