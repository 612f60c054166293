// The Dial and Autoanswer dialogs: redials with their pauses, the counts they show, and
// Cancel, against the scripted modem.

#include "scripted_modem.h"

#include "modem/progress_dialogs.h"
#include "platform/dialog.h"
#include "platform/messages.h"
#include "platform/msgbox.h"
#include "platform/queue.h"
#include "platform/timer.h"
#include "platform/window.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
// Runs the Dial and Autoanswer dialogs against a modem that replies from a script. The Run calls
// return only when their dialog is over, so timers set on the main window beforehand play the user
// or watch the dialog meanwhile. The timer functions reach the session and the samples through
// globals, which SetUp fills before a test sets a timer. The double backslashes leave \r and \n as
// written escapes in the script's text.
const std::string kOk = "\\r\\nOK\\r\\n";
std::string verbose(const std::string& word) { return "\\r\\n" + word + "\\r\\n"; }

// Borrowed from the fixture; a timer function has no argument that could carry it.
Session* g_session = nullptr;
std::vector<std::string> g_redialsShown;

// Samples "Redials Remaining:" while the dialog dials.
void watchRedials(plat::Hwnd, uint16_t, unsigned, uint32_t) {
    if (g_session->progressDialog == plat::Hwnd::None) return;
    char text[16] = {};
    plat::getDlgItemText(g_session->progressDialog, 54, text, sizeof text);
    // A value is kept only when it differs from the last one, so samples 3, 3, 2, 2, 1 become 3,
    // 2, 1.
    if (text[0] != '\0' && (g_redialsShown.empty() || g_redialsShown.back() != text)) g_redialsShown.push_back(text);
}

// Presses Cancel once the dialog is pausing before a redial.
void cancelInPause(plat::Hwnd hwnd, uint16_t, unsigned id, uint32_t) {
    // The 30 is the pauseSeconds that the cancelling test sets; with another pause length Cancel
    // would not be pressed.
    if (g_session->progressDialog == plat::Hwnd::None || g_session->estimatedSeconds != 30) return;
    // The timer is stopped before the press, so Cancel is sent once.
    plat::killTimer(hwnd, id);
    plat::sendMessage(g_session->progressDialog, plat::wm::command, plat::id::cancel, 0);
}

// Presses Cancel once the dialog is up and waiting.
void cancelWhenUp(plat::Hwnd hwnd, uint16_t, unsigned id, uint32_t) {
    if (g_session->progressDialog == plat::Hwnd::None || g_session->currentState != 32) return;
    plat::killTimer(hwnd, id);
    plat::sendMessage(g_session->progressDialog, plat::wm::command, plat::id::cancel, 0);
}

class DialDialogTest : public ScriptedModemTest {
protected:
    void SetUp() override {
        ScriptedModemTest::SetUp();
        std::strcpy(s->currentEntry.title, "Test Board");
        g_session = s;
        g_redialsShown.clear();
    }
};

} // namespace

TEST_F(DialDialogTest, RedialsABusyLineAfterThePauseUntilItAnswers) {
    s->preferences.redialCount = 3;
    s->preferences.pauseSeconds = 1;
    startModem({"!ATDT=>" + verbose("BUSY"), "!ATDT=>" + verbose("BUSY"), "ATDT=>" + verbose("CONNECT 2400")});
    plat::setTimer(s->mainWindow, 79, 20, watchRedials);
    EXPECT_EQ(RunDialDialog(s), 0);
    EXPECT_EQ(commandsReceived(), Lines(3, "ATDT555-0100"));
    // The first dial shows all 3 redials. Each BUSY uses one up, so the third dial, which
    // connects, shows 1.
    EXPECT_EQ(g_redialsShown, (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_EQ(s->progressDialog, plat::Hwnd::None);
    EXPECT_EQ(s->abortRequested, 0);
}

// One redial on top of the first dial makes two dials, both answered by the same script line.
TEST_F(DialDialogTest, GivesUpAfterTheRedialCountWithTheLastResult) {
    s->preferences.redialCount = 1;
    startModem({"ATDT=>" + verbose("NO CARRIER")});
    EXPECT_EQ(RunDialDialog(s), -6);
    EXPECT_EQ(commandsReceived(), Lines(2, "ATDT555-0100"));
}

TEST_F(DialDialogTest, CancelDuringThePauseEndsTheDialing) {
    s->preferences.redialCount = 5;
    s->preferences.pauseSeconds = 30;
    startModem({"ATDT=>" + verbose("BUSY")});
    plat::setTimer(s->mainWindow, 80, 50, cancelInPause);
    EXPECT_EQ(RunDialDialog(s), -6);
    EXPECT_EQ(commandsReceived(), Lines(1, "ATDT555-0100"));
    // The result is -6 here as it is when the redials run out, so abortRequested is what tells a
    // Cancel apart. Five redials were allowed, yet only one dial went out.
    EXPECT_EQ(s->abortRequested, 1);
}

TEST_F(DialDialogTest, AutoAnswerTakesTheCaller) {
    startModem({"ATS0=2=>" + kOk + "~300;" + verbose("RING") + verbose("CONNECT 9600"), "ATS0=0=>" + kOk});
    EXPECT_EQ(RunAutoAnswerDialog(s), 0);
    EXPECT_EQ(s->abortRequested, 0);
    EXPECT_EQ(s->carrierPresent, 1);
}

TEST_F(DialDialogTest, AutoAnswerCancelSwitchesAnswerModeOff) {
    startModem({"ATS0=2=>" + kOk, "ATS0=0=>" + kOk});
    plat::setTimer(s->mainWindow, 81, 300, cancelWhenUp);
    EXPECT_EQ(RunAutoAnswerDialog(s), 0);
    // A cancelled wait returns 0 just like an answered call; abortRequested makes the difference.
    EXPECT_EQ(s->abortRequested, 1);
    EXPECT_EQ(commandsReceivedOnce(2), (Lines{"ATS0=2", "ATS0=0"}));
}
