// Closing the running program through the Exit dialog: Cancel keeps it running (and goes back
// to local mode), OK with "Save changes" saves every setting, OK without it stores only that
// choice, and the configuration's "exit without asking" closes with no question.

#include "common/session.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "platform/profile.h"
#include "platform/queue.h"
#include "platform/window.h"
#include "tests/support/dialog_user.h"
#include "tests/support/in_process_program.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

using settingstest::Press;
using settingstest::Then;

namespace {

// The control id of the dialog's check box, which AnswerExit first reads and then sets.
constexpr unsigned kSaveChanges = 43;

// The file is read anew at each call, so a test sees what the program has just stored. If it
// cannot be opened the text is empty, and the searches for a setting then fail.
std::string Configuration() {
    std::ifstream in(std::string(plat::programDirectory()) + "/OSTRA.INI");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The quit the destroyed window posts is taken, so it cannot end the next program's start-up.
void TakeTheQuit() {
    // Messages in front of the quit are thrown away with it. The loop ends at the quit or, when
    // there is none, at an empty queue.
    plat::Message msg;
    while (plat::peekMessage(msg, plat::PeekMode::Remove) && msg.message != plat::wm::quit) {}
}

// The whole queue is emptied even after a match, so nothing is left for the next program. A caller
// may use it for that alone and ignore the answer.
bool CommandQueued(plat::Hwnd window, uint16_t command) {
    plat::Message msg;
    bool found = false;
    while (plat::peekMessage(msg, plat::PeekMode::Remove))
        found = found || (msg.hwnd == window && msg.message == plat::wm::command && msg.wParam == command);
    return found;
}

// Answers the Exit dialog: the box's state as it opened, then the box set and the button pressed.
void AnswerExit(bool& boxWasChecked, bool save, unsigned button) {
    // The step runs later, when the dialog opens, so save and button are copied, while
    // boxWasChecked is a reference and must live until the close message has been handled.
    Then("Exit Ostrapine...", [&boxWasChecked, save, button](plat::Hwnd d) {
        // Read before the next line changes the box, otherwise the test would see its own value.
        boxWasChecked = plat::isDlgButtonChecked(d, kSaveChanges) != 0;
        plat::checkDlgButton(d, kSaveChanges, save ? 1 : 0);
        Press(d, button);
    });
}

TEST(ExitDialog, CancelKeepsTheProgramRunningAndGoesBackToLocalMode) {
    InProcessProgram program;
    ASSERT_TRUE(program.started());
    Session* s = program.session();
    s->portSettings.portIndex = 0;
    // Set by hand so that the 0 expected after Cancel shows a request taken back and not one that
    // was never made.
    s->exitRequested = 1;
    bool boxWasChecked = false;
    AnswerExit(boxWasChecked, false, plat::id::cancel);
    // sendMessage returns only after the dialog has been answered, so the answer has to be in
    // place before it.
    plat::sendMessage(s->mainWindow, plat::wm::close, 0, 0);
    EXPECT_TRUE(boxWasChecked) << "the box starts from the stored \"Save\"";
    EXPECT_TRUE(plat::isWindow(s->mainWindow));
    EXPECT_EQ(s->exitRequested, 0);
    // The box was cleared before Cancel was pressed, so a 1 here means that the cleared box was
    // not taken over.
    EXPECT_EQ(s->saveOnExit, 1) << "Cancel keeps the stored choice";
    EXPECT_TRUE(CommandQueued(s->mainWindow, 1549));
}

TEST(ExitDialog, OkWithSaveChangesSavesEverySettingAndWithoutItOnlyThatChoice) {
    {
        InProcessProgram program;
        ASSERT_TRUE(program.started());
        Session* s = program.session();
        s->preferences.redialCount = 321;
        bool boxWasChecked = false;
        AnswerExit(boxWasChecked, true, plat::id::ok);
        plat::sendMessage(s->mainWindow, plat::wm::close, 0, 0);
        EXPECT_FALSE(plat::isWindow(program.mainWindow()));
        TakeTheQuit();
    }
    EXPECT_NE(Configuration().find("Preferences=321,"), std::string::npos) << Configuration();
    {
        InProcessProgram program;
        ASSERT_TRUE(program.started());
        Session* s = program.session();
        EXPECT_EQ(s->preferences.redialCount, 321);
        // 7 must not reach the file: after an OK without the box, the configuration still holds
        // the 321 of the first run, next to the new Save=0.
        s->preferences.redialCount = 7;
        bool boxWasChecked = false;
        AnswerExit(boxWasChecked, false, plat::id::ok);
        plat::sendMessage(s->mainWindow, plat::wm::close, 0, 0);
        EXPECT_TRUE(boxWasChecked);
        EXPECT_FALSE(plat::isWindow(program.mainWindow()));
        TakeTheQuit();
    }
    const std::string stored = Configuration();
    EXPECT_NE(stored.find("Save=0"), std::string::npos) << stored;
    EXPECT_NE(stored.find("Preferences=321,"), std::string::npos) << "nothing else is saved";
    InProcessProgram restarted;
    ASSERT_TRUE(restarted.started());
    // Starts as true, so that the false expected below can come only from the dialog.
    bool boxWasChecked = true;
    AnswerExit(boxWasChecked, false, plat::id::cancel);
    plat::sendMessage(restarted.mainWindow(), plat::wm::close, 0, 0);
    EXPECT_FALSE(boxWasChecked) << "the next start shows the box cleared";
    // Called only to empty the queue of what Cancel has posted; the answer is not needed.
    CommandQueued(restarted.mainWindow(), 1549);
}

TEST(ExitDialog, TheConfigurationsExitWithoutAskingClosesWithNoQuestion) {
    InProcessProgram program;
    ASSERT_TRUE(program.started());
    Session* s = program.session();
    // No answer is prepared in this test, so a dialog that did open would find nobody to press its
    // buttons.
    s->skipExitDialog = 1;
    s->preferences.redialCount = 55;
    plat::sendMessage(s->mainWindow, plat::wm::close, 0, 0);
    EXPECT_FALSE(plat::isWindow(program.mainWindow())) << "no dialog waited";
    TakeTheQuit();
    // No box was shown to ask about saving, so the Save value already stored applies, and the
    // changed redial count is written.
    EXPECT_NE(Configuration().find("Preferences=55,"), std::string::npos) << "the stored Save decides";
}

} // namespace
