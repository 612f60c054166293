// Preferences, Paths and Windows in the running program, driven through the queue as a user
// would: bad values refused with their message and the field selected, OK keeping what was
// typed, Cancel changing nothing, the settings surviving a save and a restart.

#include "dialogs/preferences_dialogs.h"

#include "common/session.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "platform/profile.h"
#include "platform/queue.h"
#include "platform/resources.h"
#include "platform/snapshot.h"
#include "platform/window.h"
#include "tests/support/dialog_user.h"
#include "tests/support/in_process_program.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <string>

using settingstest::Press;
using settingstest::Then;

namespace {

// Command ids as the main window takes them; Command sends them there.
constexpr uint16_t kPreferences = 1563, kPaths = 1562, kWindows = 1569, kSaveConfiguration = 1504;

// The message is sent, not posted, so this returns only when the dialog has been closed. The steps
// that answer the dialog must therefore be set up with Then before the call.
void Command(Session* s, uint16_t command) { plat::sendMessage(s->mainWindow, plat::wm::command, command, 0); }

std::string Message(uint16_t id) {
    char text[200];
    plat::loadString(plat::kProgramInstance, id, text, sizeof text);
    return text;
}

std::string Home() { return plat::programDirectory(); }

// The result of mkdir is ignored, so a directory that exists already is fine. Only the last part
// of the path is made.
std::string MadeDirectory(const std::string& name) {
    const std::string path = Home() + "/" + name;
    mkdir(path.c_str(), 0700);
    return path;
}

// What the refused field looked like when the error box had been closed.
struct Refused {
    std::string message;
    // The flags start as false, so a step that never ran fails the checks.
    bool focused = false;
    bool wholeTextSelected = false;
};

// Runs command with the one field set to text and OK pressed; the error box is read, and the
// dialog then cancelled.
Refused RefuseOnce(Session* s, uint16_t command, const char* caption, unsigned field, const std::string& text) {
    // The later steps write into r by reference. That holds because Command, at the end, does not
    // return before they have run.
    Refused r;
    // Three steps in the order in which the windows come up: the dialog with the bad text, the
    // error box, and the same dialog again, still open after the refusal.
    Then(caption, [=](plat::Hwnd d) {
        plat::setDlgItemText(d, field, text.c_str());
        Press(d, plat::id::ok);
    });
    settingstest::ExpectErrorBox(r.message);
    Then(caption, [&r, field](plat::Hwnd d) {
        const plat::Hwnd control = plat::getDlgItem(d, field);
        // The selection comes back packed in one number, its start in the low word and its end in
        // the high word. For "1000" a full selection is 0 and 4; for an empty field it is 0 and 0,
        // which counts as full as well.
        const uint32_t selection = uint32_t(plat::sendMessage(control, plat::em::getSel, 0, 0));
        r.focused = plat::getFocus() == control;
        r.wholeTextSelected =
            plat::loWord(selection) == 0 && plat::hiWord(selection) == plat::getWindowTextLength(control);
        // The refused dialog is still open, and only Cancel ends it and lets Command return.
        Press(d, plat::id::cancel);
    });
    Command(s, command);
    return r;
}

// One bad text for one field, with the id of the message it must bring up. The Preferences and the
// Paths tests both use it.
struct Refusal {
    const char* name;
    unsigned field;
    std::string text;
    uint16_t message;
};

TEST(PreferencesDialog, ValuesOutOfRangeAreRefusedOnTheirFieldAndNothingChanges) {
    InProcessProgram program;
    ASSERT_TRUE(program.started());
    Session* s = program.session();
    // The numbers lie just outside their ranges: 999, 15 and 120 are accepted in the next test,
    // while 1000, 14 and 121 are refused here. 2048 megabytes would be 2147483648 bytes, one more
    // than a signed 32-bit number holds. A directory file name is refused for nine characters
    // before the dot as well as for an extension in capitals.
    const Refusal kRefusals[] = {
        {"redial 1000", 80, "1000", 5000},
        {"redial empty", 80, "", 5000},
        {"redial not a number", 80, "1x", 5000},
        {"timeout 14", 81, "14", 5004},
        {"timeout 121", 81, "121", 5004},
        {"pause 121", 18, "121", 5002},
        {"trace notice 2048", 83, "2048", 5038},
        {"directory file of another kind", 71, "ostra.txt", 5006},
        {"directory file with a tilde", 71, "a~b.dr1", 5006},
        {"directory file name too long", 71, "abcdefghi.dr1", 5006},
        {"directory file extension in capitals", 71, "ostra.DR1", 5006},
    };
    for (const Refusal& r : kRefusals) {
        SCOPED_TRACE(r.name);
        // Taken anew for each case, so a value that slipped through is reported under the case
        // that caused it.
        const PreferenceSettings before = PreferenceSettingsOf(*s);
        const Refused refused = RefuseOnce(s, kPreferences, "Preferences...", r.field, r.text);
        EXPECT_EQ(refused.message, Message(r.message));
        EXPECT_TRUE(refused.focused);
        EXPECT_TRUE(refused.wholeTextSelected);
        const PreferenceSettings after = PreferenceSettingsOf(*s);
        // memcmp looks at every byte, padding included, so PreferenceSettingsOf has to give
        // identical bytes for identical settings.
        EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
    }
}

TEST(PreferencesDialog, OkKeepsEveryValueCancelNothingAndTheySurviveARestart) {
    // The dialog's check boxes. The OK step flips each one instead of setting it, so every setting
    // behind them must end up different from its default, whatever that default is.
    constexpr unsigned kBoxes[] = {78, 76, 146, 226, 242, 77, 79, 75};
    {
        InProcessProgram program;
        ASSERT_TRUE(program.started());
        Session* s = program.session();
        const PreferenceSettings defaults = PreferenceSettingsOf(*s);
        EXPECT_EQ(defaults.traceNoticeMegabytes, 64);
        // The setting is kept in megabytes and again as a byte count; the two must move together,
        // here 64 and 67108864.
        EXPECT_EQ(s->traceNoticeBytes, 64 * 1024 * 1024);
        Then("Preferences...", [&](plat::Hwnd d) {
            // The numbers sit on the edges of what is allowed: 999 and 120 are the highest, 15 is
            // the lowest. The file name is typed without its extension to see it added.
            plat::setDlgItemText(d, 80, "999");
            plat::setDlgItemText(d, 81, "15");
            plat::setDlgItemText(d, 18, "120");
            plat::setDlgItemText(d, 83, "3");
            plat::setDlgItemText(d, 71, "work");
            for (unsigned box : kBoxes) plat::checkDlgButton(d, box, plat::isDlgButtonChecked(d, box) ? 0 : 1);
            Press(d, plat::id::ok);
        });
        Command(s, kPreferences);
        EXPECT_EQ(s->preferences.redialCount, 999);
        EXPECT_EQ(s->preferences.timeoutSeconds, 15);
        EXPECT_EQ(s->preferences.pauseSeconds, 120);
        EXPECT_STREQ(s->directoryFileName, "work.dr1") << "the extension is added";
        EXPECT_EQ(s->preferences.deletePartialFiles, !defaults.preferences.deletePartialFiles);
        EXPECT_EQ(s->preferences.elapsedClock, !defaults.preferences.elapsedClock);
        EXPECT_EQ(s->preferences.quickInit, !defaults.preferences.quickInit);
        EXPECT_EQ(s->monochromeLights, !defaults.monochromeLights);
        EXPECT_EQ(s->quickHangup, !defaults.quickHangup);
        EXPECT_EQ(s->preferences.prompts, !defaults.preferences.prompts);
        EXPECT_EQ(s->preferences.returnFromIconic, !defaults.preferences.returnFromIconic);
        EXPECT_EQ(s->preferences.warningBeeps, !defaults.preferences.warningBeeps);
        EXPECT_EQ(s->traceNoticeBytes, 3 * 1024 * 1024) << "the trace notice moves at once";

        // The state after OK is what Cancel is measured against, not the defaults.
        const PreferenceSettings kept = PreferenceSettingsOf(*s);
        Then("Preferences...", [&](plat::Hwnd d) {
            // Values that differ from the kept ones, so that anything taken over by mistake would
            // show in the comparison.
            plat::setDlgItemText(d, 80, "1");
            plat::setDlgItemText(d, 71, "other");
            for (unsigned box : kBoxes) plat::checkDlgButton(d, box, 0);
            Press(d, plat::id::cancel);
        });
        Command(s, kPreferences);
        const PreferenceSettings afterCancel = PreferenceSettingsOf(*s);
        EXPECT_EQ(std::memcmp(&kept, &afterCancel, sizeof kept), 0) << "Cancel changes nothing";
        // The settings are saved by command while the program still runs. The block then ends that
        // program, and the next one has to find the values in the stored configuration.
        Command(s, kSaveConfiguration);
    }
    InProcessProgram restarted;
    ASSERT_TRUE(restarted.started());
    Session* s = restarted.session();
    EXPECT_EQ(s->preferences.redialCount, 999);
    EXPECT_EQ(s->preferences.timeoutSeconds, 15);
    EXPECT_EQ(s->preferences.pauseSeconds, 120);
    EXPECT_STREQ(s->directoryFileName, "work.dr1");
    EXPECT_EQ(s->traceNoticeMegabytes, 3);
    EXPECT_EQ(s->traceNoticeBytes, 3 * 1024 * 1024);
}

TEST(PreferencesDialog, TheDirectoryButtonPicksAFileOfTheDirectoryPath) {
    InProcessProgram program;
    ASSERT_TRUE(program.started());
    Session* s = program.session();
    const std::string boards = MadeDirectory("boards");
    // An empty file will do, since only its name is listed. If it could not be made, the check of
    // the first list entry fails.
    if (FILE* f = std::fopen((boards + "/work.dr1").c_str(), "w")) std::fclose(f);
    // The path is put straight into the session, so this test does not depend on the Paths dialog.
    // snprintf keeps it within the field.
    std::snprintf(s->pathDirectory, sizeof s->pathDirectory, "%s", boards.c_str());
    std::string listedFirst;
    // The button opens the picker on top of Preferences, which stays open beneath. The steps
    // therefore go Preferences, picker, and Preferences once more to confirm the choice.
    Then("Preferences...", [](plat::Hwnd d) { Press(d, 74); });
    Then("Select Directory File...", [&](plat::Hwnd picker) {
        // The list copies its text without being told the size of the buffer, so the first name
        // must fit into 64 characters with its end; "work.dr1" needs 9.
        char first[64] = {};
        plat::sendDlgItemMessage(picker, 41, plat::lb::getText, 0, plat::LParam(first));
        listedFirst = first;
        // The name is typed into the picker's own field and not chosen in the list, so what the
        // list shows is checked separately through listedFirst.
        plat::setDlgItemText(picker, 71, "work.dr1");
        Press(picker, plat::id::ok);
    });
    Then("Preferences...", [](plat::Hwnd d) { Press(d, plat::id::ok); });
    Command(s, kPreferences);
    EXPECT_EQ(listedFirst, "work.dr1") << "the picker lists the directory path";
    // The picker hands its name to the Preferences dialog, and the OK there puts it into the
    // session.
    EXPECT_STREQ(s->directoryFileName, "work.dr1");
}

TEST(PathsDialog, APathThatIsNotAnExistingDirectoryIsRefusedAndNoPathChanges) {
    InProcessProgram program;
    ASSERT_TRUE(program.started());
    Session* s = program.session();
    // A path that exists but is no directory, for the case of the send path.
    const std::string file = Home() + "/plain-file";
    if (FILE* f = std::fopen(file.c_str(), "w")) std::fclose(f);
    // This adds 142 characters to the program's directory: two slashes, 100 letters and 40
    // letters. Only the part with the 100 letters is made.
    const std::string deep = MadeDirectory(std::string(100, 'd')) + "/" + std::string(40, 'e');
    // One case for each of the five path fields, each bad in its own way, and all refused with the
    // same message.
    const Refusal kRefusals[] = {
        {"directory empty", 147, "", 5010},
        {"log relative", 148, "logs", 5010},
        {"script missing", 149, Home() + "/no/such/folder", 5010},
        {"send a file", 150, file, 5010},
        {"receive too long", 151, deep, 5010},
    };
    for (const Refusal& r : kRefusals) {
        SCOPED_TRACE(r.name);
        // A copy of the whole session, of which only the five path arrays are compared. They lie
        // inside the session, so the copy has its own and does not change along with s.
        const Session before = *s;
        const Refused refused = RefuseOnce(s, kPaths, "Paths...", r.field, r.text);
        EXPECT_EQ(refused.message, Message(r.message));
        EXPECT_TRUE(refused.focused);
        EXPECT_TRUE(refused.wholeTextSelected);
        for (auto path : {&Session::pathDirectory, &Session::pathLog, &Session::pathScript, &Session::pathSend,
                          &Session::pathReceive})
            EXPECT_STREQ(s->*path, before.*path);
    }
    // stat fails when nothing is there, so a result other than 0 is what is wanted.
    struct stat info {};
    EXPECT_NE(stat((Home() + "/no/such/folder").c_str(), &info), 0) << "a refused path is never made";

    // A good directory typed with a bad one after it changes nothing either.
    const std::string fresh = MadeDirectory("fresh");
    // Copied into a string, because a pointer to the field would show any change on both sides of
    // the comparison.
    const std::string pathBefore = s->pathDirectory;
    // The first field is good and the last one bad. The directory path may only stay as it was if
    // every field is checked before any of them is stored.
    Then("Paths...", [&](plat::Hwnd d) {
        plat::setDlgItemText(d, 147, fresh.c_str());
        plat::setDlgItemText(d, 151, "relative");
        Press(d, plat::id::ok);
    });
    std::string message;
    settingstest::ExpectErrorBox(message);
    Then("Paths...", [](plat::Hwnd d) { Press(d, plat::id::cancel); });
    Command(s, kPaths);
    EXPECT_EQ(message, Message(5010));
    EXPECT_EQ(s->pathDirectory, pathBefore);
}

TEST(PathsDialog, OkKeepsTheFivePathsCancelNothingAndTheySurviveARestart) {
    const char* kNames[] = {"dirs", "logs", "scripts", "send", "receive"};
    constexpr unsigned kEdits[] = {147, 148, 149, 150, 151};
    std::string paths[5];
    // The directories are made before the dialog is opened, since it refuses a path that does not
    // exist.
    for (int i = 0; i < 5; ++i) paths[i] = MadeDirectory(kNames[i]);
    {
        InProcessProgram program;
        ASSERT_TRUE(program.started());
        Session* s = program.session();
        Then("Paths...", [&](plat::Hwnd d) {
            // Only the first path is typed with a slash at its end, as in "dirs/"; it must be
            // stored like the others, without one.
            for (int i = 0; i < 5; ++i) plat::setDlgItemText(d, kEdits[i], (paths[i] + (i == 0 ? "/" : "")).c_str());
            Press(d, plat::id::ok);
        });
        Command(s, kPaths);
        EXPECT_EQ(s->pathDirectory, paths[0]) << "the trailing slash goes";
        EXPECT_EQ(s->pathLog, paths[1]);
        EXPECT_EQ(s->pathScript, paths[2]);
        EXPECT_EQ(s->pathSend, paths[3]);
        EXPECT_EQ(s->pathReceive, paths[4]);
        Then("Paths...", [&](plat::Hwnd d) {
            // "/" is an existing directory, so if the paths stay unchanged that is owed to Cancel
            // and not to a refused value.
            for (unsigned edit : kEdits) plat::setDlgItemText(d, edit, "/");
            Press(d, plat::id::cancel);
        });
        Command(s, kPaths);
        EXPECT_EQ(s->pathSend, paths[3]) << "Cancel changes nothing";
        // Saved after the cancelled dialog, so the restart also shows that none of the "/" entries
        // went into the configuration.
        Command(s, kSaveConfiguration);
    }
    InProcessProgram restarted;
    ASSERT_TRUE(restarted.started());
    Session* s = restarted.session();
    EXPECT_EQ(s->pathDirectory, paths[0]);
    EXPECT_EQ(s->pathLog, paths[1]);
    EXPECT_EQ(s->pathScript, paths[2]);
    EXPECT_EQ(s->pathSend, paths[3]);
    EXPECT_EQ(s->pathReceive, paths[4]);
}

// The terminal's place inside the main window and which bars can be seen, taken before and after a
// change so that the two can be compared.
struct Layout {
    plat::Rect terminal;
    bool status, tool, lights, functionKeys;
};

Layout LayoutOf(const Session* s) {
    // Window rectangles are in screen coordinates. Moving the corner into the main window's client
    // area makes two layouts comparable even if that window has moved; width and height stay as
    // they are. A terminal at 110, 150 in a client area starting at 100, 120 is at 10, 30.
    const auto corner = [&](plat::Hwnd w) {
        const plat::Rect r = plat::getWindowRect(w);
        const plat::Point origin = plat::screenToClient(s->mainWindow, {r.left, r.top});
        return plat::Rect{origin.x, origin.y, origin.x + r.width(), origin.y + r.height()};
    };
    return {corner(s->terminalWindow), plat::isWindowVisible(s->statusBar), plat::isWindowVisible(s->toolBar),
            plat::isWindowVisible(s->lightsBar), plat::isWindowVisible(s->funcKeyBar)};
}

// Each bar reaches one pixel over its neighbour: the room it takes is one pixel less than its height.
int RoomOf(plat::Hwnd bar) { return plat::getWindowRect(bar).height() - 1; }

// The picture is for looking at; the test itself only checks that it could be written.
void Snapshot(const char* name) {
    const std::string png = Home() + "/" + name;
    EXPECT_TRUE(plat::writeSnapshot(png.c_str()));
}

TEST(WindowsDialog, HiddenBarsGiveTheTerminalTheirRoomCancelChangesNothingAndTheChoiceIsKept) {
    {
        InProcessProgram program;
        ASSERT_TRUE(program.started());
        Session* s = program.session();
        Then("Windows...", [](plat::Hwnd d) {
            // All four bars are switched on first, so the comparison starts from a known layout
            // and not from the defaults.
            for (unsigned box : {67u, 217u, 68u, 69u}) plat::checkDlgButton(d, box, 1);
            Press(d, plat::id::ok);
        });
        Command(s, kWindows);
        const Layout all = LayoutOf(s);
        Snapshot("windows-before.png");
        // Stops the test if a bar is missing, since the heights measured next count only for bars
        // that take up room.
        ASSERT_TRUE(all.status && all.tool && all.lights && all.functionKeys);
        // Measured while both bars are still shown and kept for the comparison after they have
        // gone.
        const int toolHeight = RoomOf(s->toolBar), statusHeight = RoomOf(s->statusBar);

        Then("Windows...", [](plat::Hwnd d) {
            plat::checkDlgButton(d, 67, 0); // tool bar
            plat::checkDlgButton(d, 69, 0); // status bar
            Press(d, plat::id::ok);
        });
        Command(s, kWindows);
        const Layout some = LayoutOf(s);
        Snapshot("windows-after.png");
        EXPECT_FALSE(some.tool);
        EXPECT_FALSE(some.status);
        EXPECT_TRUE(some.lights);
        EXPECT_TRUE(some.functionKeys);
        // The first two entries of barsShown belong to the two bars just hidden. The restart below
        // expects the same order.
        EXPECT_EQ(s->barsShown[0], 0);
        EXPECT_EQ(s->barsShown[1], 0);
        // The top moves by the tool bar's room alone, while the height grows by that of both bars,
        // since the status bar's room is gained at the bottom. With bars 30 and 22 pixels high,
        // the top goes up by 29 and the height grows by 50.
        EXPECT_EQ(some.terminal.top, all.terminal.top - toolHeight) << "the terminal moves up into the tool bar's room";
        EXPECT_EQ(some.terminal.height(), all.terminal.height() + toolHeight + statusHeight);

        // Every box is cleared before Cancel, so the lights bar, still shown, would disappear if
        // the choice were taken over.
        Then("Windows...", [](plat::Hwnd d) {
            for (unsigned box : {67u, 217u, 68u, 69u}) plat::checkDlgButton(d, box, 0);
            Press(d, plat::id::cancel);
        });
        Command(s, kWindows);
        const Layout cancelled = LayoutOf(s);
        EXPECT_TRUE(cancelled.lights) << "Cancel changes nothing";
        EXPECT_EQ(cancelled.terminal.top, some.terminal.top);
        EXPECT_EQ(cancelled.terminal.height(), some.terminal.height());
        // Saved after the Cancel, so the layout with two hidden bars is the one the next start
        // must bring back.
        Command(s, kSaveConfiguration);
    }
    InProcessProgram restarted;
    ASSERT_TRUE(restarted.started());
    Session* s = restarted.session();
    const int16_t expected[4] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(s->barsShown[i], expected[i]) << i;
    // The stored numbers alone are not enough: the real windows must be hidden or shown to match
    // them.
    EXPECT_FALSE(plat::isWindowVisible(s->toolBar));
    EXPECT_TRUE(plat::isWindowVisible(s->funcKeyBar));
}

} // namespace
