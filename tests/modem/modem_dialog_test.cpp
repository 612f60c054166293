// The Modem dialog driven through the queue in the running program, on the shipped
// modems.dat: the chosen modem and volume shown in the default command, the fields refused
// with their messages, the notice on the first keystroke into an empty user string.

#include "modem/modem_dialog.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "platform/msgbox.h"
#include "platform/resources.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "tests/modem/dialog_watchdog.h"
#include "tests/support/dialog_user.h"
#include "tests/support/in_process_program.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using settingstest::ExpectErrorBox;
using settingstest::Press;
using settingstest::Then;

namespace {

// Plays a user at the Modem dialog and checks what it shows and what it leaves in the session. The
// dialog call does not return until the dialog closes, so a test first queues its steps and then
// calls run(), which carries them out in order. Each step gets the dialog's window, works its
// controls and copies what it sees into local variables. Those variables and the session are
// checked once run() has returned. The fixture sets the session to known settings before each test
// and clears the queued steps after it.
constexpr unsigned kModemList = 107, kTone = 138, kVolumeHigh = 142, kUserInit = 143, kPrefix = 136;
constexpr unsigned kDelay = 228, kDefaultInit = 303;

// Takes the expected text from the program's own string resources, so a test names a message by
// number and does not repeat its wording.
std::string Message(uint16_t id) {
    char text[200];
    plat::loadString(plat::kProgramInstance, id, text, sizeof text);
    return text;
}

std::string Text(plat::Hwnd dialog, unsigned id) {
    char text[128] = {};
    plat::getDlgItemText(dialog, id, text, sizeof text);
    return text;
}

// Looks the name up as an exact match over the whole list, so a modem whose name merely begins the
// same way is not taken.
void ChooseModem(plat::Hwnd dialog, const char* name) {
    const plat::LResult at =
        plat::sendDlgItemMessage(dialog, kModemList, plat::cb::findStringExact, plat::WParam(-1), plat::LParam(name));
    plat::sendDlgItemMessage(dialog, kModemList, plat::cb::setCurSel, plat::WParam(at), 0);
    // Tells the dialog about the new selection, as a user's choice would; the handler for this
    // notice brings the default command up to date. The notification code travels in the high
    // word.
    plat::sendMessage(dialog, plat::wm::command, kModemList, plat::LParam(plat::makeLong(0, plat::cbn::selChange)));
}

class ModemDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running, so no test goes on without a
        // session.
        ASSERT_TRUE(m_program.started());
        s = m_program.session();
        std::memset(&s->modemSettings, 0, sizeof s->modemSettings);
        std::strcpy(s->modemSettings.modemName, "Hayes 2400");
        std::strcpy(s->modemSettings.defaultInit, "AT&C1&D2");
        std::strcpy(s->modemSettings.resetCommand, "ATZ");
        s->modemSettings.toneDialing = 1;
        // The starting values differ from those the OK test expects: volume 1 becomes 3, tone 1
        // becomes 0, delay 2 becomes 0 and the reserved word 7 becomes 0. A value that was not
        // stored therefore shows.
        s->modemSettings.speakerVolume = 1;
        s->preferences.timeoutSeconds = 60;
        s->modemXmitDelay = 2;
        s->modemReserved = 7;
    }
    void TearDown() override {
        // The prepared answer and the steps live outside the fixture, so anything left by a failed
        // test would otherwise be played into the next one.
        plat::harness::answerNextMessageBox(0);
        settingstest::Steps().clear();
    }
    // The watchdog covers just the time the dialog is open. The result is 1 after OK and 0 after
    // Cancel.
    int16_t run() {
        dialogwatch::Watch();
        const int16_t result = ModemDialog(s);
        dialogwatch::Stop();
        return result;
    }
    InProcessProgram m_program;
    Session* s = nullptr;
};

} // namespace

TEST_F(ModemDialogTest, TheChosenModemAndVolumeShowInTheDefaultCommandAndOkKeepsThem) {
    std::string opening, chosen, high;
    Then("Modem...", [&](plat::Hwnd d) {
        opening = Text(d, kDefaultInit);
        ChooseModem(d, "Hayes Optima 28800 V.42");
        chosen = Text(d, kDefaultInit);
        plat::checkRadioButton(d, 139, kVolumeHigh, kVolumeHigh);
        // Checking the button only moves the mark, so the command is sent as well to make the
        // dialog rebuild the text read next.
        plat::sendMessage(d, plat::wm::command, kVolumeHigh, 0);
        high = Text(d, kDefaultInit);
        // No command follows this one: the dialog has to read the button's state when OK is
        // pressed.
        plat::checkRadioButton(d, 137, kTone, 137); // pulse
        plat::setDlgItemText(d, kPrefix, "9,");
        plat::setDlgItemText(d, kDelay, "0");
        Press(d, plat::id::ok);
    });
    EXPECT_EQ(run(), 1);
    // Ampersands are doubled for display, because in Windows label text a single one marks a
    // shortcut letter. The stored string, checked below, keeps them single. The tail comes from
    // volume 1 and the 60-second time-out.
    EXPECT_EQ(opening, "AT&&C1&&D2M1L1S0=0S7=60");
    EXPECT_EQ(chosen, "AT&&F&&C1&&D2&&K3M1L1S0=0S7=60");
    EXPECT_EQ(high, "AT&&F&&C1&&D2&&K3M1L3S0=0S7=60");
    const ModemSettings& m = s->modemSettings;
    EXPECT_STREQ(m.modemName, "Hayes Optima 28800 V.42");
    EXPECT_STREQ(m.defaultInit, "AT&F&C1&D2&K3");
    EXPECT_STREQ(m.resetCommand, "ATZ");
    EXPECT_EQ(m.speakerVolume, 3);
    EXPECT_EQ(m.toneDialing, 0);
    EXPECT_STREQ(m.dialPrefix, "9,");
    EXPECT_EQ(s->modemXmitDelay, 0);
    EXPECT_EQ(s->modemReserved, 0);
}

TEST_F(ModemDialogTest, BadFieldsAreRefusedWithTheirMessagesAndCancelKeepsEverything) {
    struct Case {
        const char* name;
        unsigned field;
        const char* text;
        uint16_t message;
    };
    const Case cases[] = {
        {"delay 10", kDelay, "10", 5040},
        {"delay not a number", kDelay, "x", 5040},
        {"delay empty", kDelay, "", 5040},
        {"tilde in the user string", kUserInit, "AT~Z", 5032},
        {"tilde in the prefix", kPrefix, "9~", 5012},
    };
    std::strcpy(s->modemSettings.userInit, "AT&F"); // no notice: the string is not empty
    // Taken after the user string is set, since the comparison covers the whole structure and
    // would otherwise see that change.
    const ModemSettings before = s->modemSettings;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string shown;
        plat::Hwnd focused = plat::Hwnd::None, field = plat::Hwnd::None;
        Then("Modem...", [&](plat::Hwnd d) {
            plat::setDlgItemText(d, c.field, c.text);
            Press(d, plat::id::ok);
        });
        ExpectErrorBox(shown);
        // This second step shows that the dialog stayed open after the refusal. The focus is read
        // before Cancel, while the window still exists.
        Then("Modem...", [&](plat::Hwnd d) {
            focused = plat::getFocus();
            field = plat::getDlgItem(d, c.field);
            Press(d, plat::id::cancel);
        });
        EXPECT_EQ(run(), 0);
        EXPECT_EQ(shown, Message(c.message));
        EXPECT_EQ(focused, field);
        EXPECT_EQ(std::memcmp(&s->modemSettings, &before, sizeof before), 0);
        // The delay is kept outside the modem settings, so the memory comparison above does not
        // cover it.
        EXPECT_EQ(s->modemXmitDelay, 2);
    }
}

TEST_F(ModemDialogTest, TheFirstKeystrokeIntoAnEmptyUserStringBringsTheNoticeAndIsDiscarded) {
    std::string afterNotice;
    bool defaultShown = false;
    Then("Modem...", [&](plat::Hwnd d) {
        plat::setFocus(plat::getDlgItem(d, kUserInit));
        // The answer must be ready before the key is typed, because the notice waits for one as
        // soon as it opens.
        plat::harness::answerNextMessageBox(plat::id::ok);
        plat::harness::typeText("X");
    });
    Then("Modem...", [&](plat::Hwnd d) {
        afterNotice = Text(d, kUserInit);
        // The field is still empty at this point, yet these keys go in without another notice: it
        // comes once for an opened dialog.
        plat::harness::typeText("ATM");
    });
    Then("Modem...", [&](plat::Hwnd d) {
        defaultShown = plat::isWindowEnabled(plat::getDlgItem(d, kDefaultInit));
        Press(d, plat::id::ok);
    });
    EXPECT_EQ(run(), 1);
    EXPECT_STREQ(plat::harness::lastMessageBoxCaption(), "Notice");
    // A search limited to position 0 returns 0 only when the text begins with these words.
    EXPECT_EQ(std::string(plat::harness::lastMessageBoxText()).rfind("NOTICE: It is NOT normally necessary", 0), 0u);
    EXPECT_EQ(afterNotice, "");
    EXPECT_FALSE(defaultShown) << "a user string replaces the default";
    EXPECT_STREQ(s->modemSettings.userInit, "ATM");
}
