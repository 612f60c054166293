// What the program does to a dialog's controls: texts and numbers, limits, list and combo
// contents, checks, notifications from its own changes; and bad input to all of them.
#include "tests/dialog/dialog_script.h"

#include "platform/controls.h"
#include "platform/keyboard.h"
#include "platform/queue.h"
#include "platform/snapshot.h"
#include "platform/testing.h"
#include "platform/window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

using namespace plat;
using dialogtest::itemText;
using dialogtest::Notice;
using dialogtest::Script;
namespace t = plat::harness;

// Ids the tests address. The label carries kNoId instead, and 999, used below as an id that is not
// there, must stay out of this set and out of the template.
constexpr unsigned kEdit = 80, kList = 110, kCombo = 107, kBox = 67;

// The styles matter to the expected indexes: the list box is unsorted and takes multiple
// selection, while the combo box is sorted. Adding "one", "two", "three" to both puts "three" at
// index 2 in the list but at index 1 in the combo box.
const ControlTemplate kControls[] = {
    {ControlKind::Static, kNoId, "&Redial:", 4, 4, 30, 10},
    {ControlKind::Edit, kEdit, "", 40, 4, 30, 12},
    {ControlKind::ListBox, kList, "", 4, 20, 80, 40, ds::multipleSelection},
    {ControlKind::ComboBox, kCombo, "", 90, 20, 60, 60, ds::sorted},
    {ControlKind::CheckBox, kBox, "&Tool Bar", 4, 64, 60, 10},
    {ControlKind::PushButton, 1, "OK", 90, 64, 30, 14, ds::defaultButton},
};
const DialogTemplate kDialog{"Preferences...", 0, 0, 160, 84, kControls};

// Runs the dialog once with checks done from inside it, then closes it.
void inDialog(const std::function<void(Hwnd, Script&)>& checks) {
    // The script outlives the dialog, because runScripted answers with the dialog's result and so
    // returns after it has ended. That is what lets the steps capture both the checks and the
    // script by reference.
    Script s;
    // The checks run as the first step and the closing as a second one. The unusual result 5 then
    // shows that the dialog was ended by this script and not in some other way.
    s.steps = {[&](Hwnd d) { checks(d, s); }, [](Hwnd d) { endDialog(d, 5); }};
    EXPECT_EQ(dialogtest::runScripted(kDialog, s), 5);
}

TEST(DialogState, NumbersInEdits) {
    inDialog([](Hwnd d, Script&) {
        struct Case {
            const char* text;
            bool isSigned;
            bool translated;
            int value;
        };
        // Unsigned reading takes 0 to 65535 and signed reading stops at 32767, so "65536" and
        // "32768" fail just past those ends. Blanks around the number are allowed, but trailing
        // letters, an empty field and a minus sign in an unsigned read are failures, and a failure
        // gives 0.
        const Case cases[] = {
            {"12", false, true, 12},       {" 7 ", false, true, 7},    {"-3", true, true, -3},
            {"-3", false, false, 0},       {"", false, false, 0},      {"12a", false, false, 0},
            {"65535", false, true, 65535}, {"65536", false, false, 0}, {"32768", true, false, 0},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            setDlgItemText(d, kEdit, c.text);
            // Starts as the opposite of the expected answer, so a call that leaves the flag
            // untouched fails the check. The flag is also what tells a failed read from a field
            // that really holds 0.
            bool ok = !c.translated;
            EXPECT_EQ(getDlgItemInt(d, kEdit, &ok, c.isSigned), c.value);
            EXPECT_EQ(ok, c.translated);
        }
        // The last argument chooses signed or unsigned text. 40000 does not fit a signed 16-bit
        // number, where it would read as -25536, so the second call checks that the unsigned form
        // keeps its digits.
        setDlgItemInt(d, kEdit, -5, true);
        EXPECT_EQ(itemText(d, kEdit), "-5");
        setDlgItemInt(d, kEdit, 40000, false);
        EXPECT_EQ(itemText(d, kEdit), "40000");
    });
}

TEST(DialogState, SettingTheTextNotifiesAndMayNest) {
    Script s;
    // The handler clears the field when it sees "x", which changes it again.
    s.onCommand = [](Hwnd d, unsigned id, uint16_t code) {
        // The test for "x" is what ends the nesting. Clearing the field notifies again and comes
        // back into this handler, which then finds "" and does nothing.
        if (id == kEdit && code == en::change && itemText(d, kEdit) == "x") {
            setDlgItemText(d, kEdit, "");
        }
        return false;
    };
    s.steps = {
        [](Hwnd d) { setDlgItemText(d, kEdit, "x"); },
        [&](Hwnd d) {
            EXPECT_EQ(itemText(d, kEdit), "");
            // One notice comes from setting "x" and one from the nested clearing. The count covers
            // the whole run, so creating the empty edit must not add a third.
            EXPECT_EQ(std::count(s.notices.begin(), s.notices.end(), Notice{kEdit, en::change}), 2);
            endDialog(d, 1);
        },
    };
    EXPECT_EQ(dialogtest::runScripted(kDialog, s), 1);
}

TEST(DialogState, TextLongerThanTheLimitIsCut) {
    Script s;
    s.steps = {
        [](Hwnd d) {
            // The limit is set before the text, since the cut is checked on text set afterwards:
            // with a limit of 3, "12345" is stored as "123".
            sendDlgItemMessage(d, kEdit, em::limitText, 3, 0);
            setDlgItemText(d, kEdit, "12345");
            EXPECT_EQ(itemText(d, kEdit), "123");
            // Makes room again. With "123" still in the field it would already be at its limit,
            // and the typing below could add nothing.
            setDlgItemText(d, kEdit, "");
            setFocus(getDlgItem(d, kEdit));
            // Typed keys are input for the dialog's loop to deliver, so their effect is checked in
            // the next step and not here.
            t::typeText("9876");
        },
        [&](Hwnd d) {
            EXPECT_EQ(itemText(d, kEdit), "987") << "typing stops at the limit";
            // The fourth key, "6", is the one refused after "987". The check asks for at least one
            // notice and does not fix how many a refusal sends.
            EXPECT_NE(std::count(s.notices.begin(), s.notices.end(), Notice{kEdit, en::maxText}), 0);
            endDialog(d, 1);
        },
    };
    dialogtest::runScripted(kDialog, s);
}

TEST(DialogState, MissingIdsAnswerNothing) {
    inDialog([](Hwnd d, Script&) {
        // Starts with other text so that the empty string checked below proves the failed call
        // wrote to the buffer. The flag further down starts as true for the same reason.
        char buffer[8] = "junk";
        EXPECT_FALSE(setDlgItemText(d, 999, "x"));
        EXPECT_EQ(getDlgItemText(d, 999, buffer, sizeof buffer), 0);
        EXPECT_STREQ(buffer, "");
        bool ok = true;
        EXPECT_EQ(getDlgItemInt(d, 999, &ok, false), 0);
        EXPECT_FALSE(ok);
        EXPECT_FALSE(checkDlgButton(d, 999, 1));
        EXPECT_EQ(isDlgButtonChecked(d, 999), 0u);
        EXPECT_EQ(sendDlgItemMessage(d, 999, lb::getCount, 0, 0), 0);
        EXPECT_EQ(getDlgItem(d, 999), Hwnd::None);
    });
}

TEST(DialogState, ListAndComboContentsWithIndexesOutOfRange) {
    inDialog([](Hwnd d, Script&) {
        for (const char* x : {"one", "two", "three"}) {
            sendDlgItemMessage(d, kList, lb::addString, 0, LParam(x));
            sendDlgItemMessage(d, kCombo, cb::addString, 0, LParam(x));
        }
        char text[32] = "";
        // A successful get-text answers the length of the text, here 5 for "three". The combo box
        // holds one, three, two after sorting, so its index 2 gives "two" and the answer 3.
        EXPECT_EQ(sendDlgItemMessage(d, kList, lb::getText, 2, LParam(text)), 5);
        EXPECT_STREQ(text, "three");
        EXPECT_EQ(sendDlgItemMessage(d, kCombo, cb::getLbText, 2, LParam(text)), 3);
        EXPECT_STREQ(text, "two") << "the combo box is sorted";
        // The start -1 means before the first item, so the whole list is searched. The answer is
        // the index in sorted order, and the match ignores case.
        EXPECT_EQ(sendDlgItemMessage(d, kCombo, cb::findStringExact, WParam(-1), LParam("TWO")), 2);
        sendDlgItemMessage(d, kCombo, cb::setItemData, 1, 77);
        EXPECT_EQ(sendDlgItemMessage(d, kCombo, cb::getItemData, 1, 0), 77);

        struct Case {
            const char* name;
            unsigned id;
            uint16_t message;
            WParam wParam;
        };
        // Both lists hold three items, so valid indexes are 0 to 2 and 3 is the first one outside.
        // The negative case uses -2 because -1 has meanings of its own in some calls, such as
        // every item in a multiple selection.
        const Case cases[] = {
            {"list text", kList, lb::getText, 3},       {"list delete", kList, lb::deleteString, 9},
            {"list select", kList, lb::setSel, 1},      {"list length", kList, lb::getTextLen, WParam(-2)},
            {"combo select", kCombo, cb::setCurSel, 3}, {"combo text", kCombo, cb::getLbText, 5},
            {"combo data", kCombo, cb::getItemData, 4}, {"combo delete", kCombo, cb::deleteString, 3},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // For setSel the word parameter is the on/off flag and the index travels in the long
            // one, so the bad index 7 has to go there. The other messages carry their index in
            // wParam and get the text buffer here.
            LParam l = c.message == lb::setSel ? 7 : LParam(text);
            EXPECT_EQ(sendDlgItemMessage(d, c.id, c.message, c.wParam, l), kListError);
        }
        // The counts are unchanged, so the two failed deletions above removed nothing.
        EXPECT_EQ(sendDlgItemMessage(d, kList, lb::getCount, 0, 0), 3);
        EXPECT_EQ(sendDlgItemMessage(d, kCombo, cb::getCount, 0, 0), 3);

        sendDlgItemMessage(d, kList, lb::setSel, 1, 0);
        sendDlgItemMessage(d, kList, lb::setSel, 1, 2);
        int items[4] = {};
        // The 4 is the room in the array, and the answer is how many indexes were written. Items 0
        // and 2 are selected, so two entries are filled, in ascending order.
        EXPECT_EQ(sendDlgItemMessage(d, kList, lb::getSelItems, 4, LParam(items)), 2);
        EXPECT_EQ(items[0], 0);
        EXPECT_EQ(items[1], 2);
        // Deleting answers the number of items left. The deleted item was one of the two selected,
        // and "three" stays selected as it moves from index 2 to 1, so one selection remains.
        EXPECT_EQ(sendDlgItemMessage(d, kList, lb::deleteString, 0, 0), 2);
        EXPECT_EQ(sendDlgItemMessage(d, kList, lb::getSelCount, 0, 0), 1);
    });
}

// Select-string finds by prefix after the start and selects what it found: in a multiple-
// selection list it adds that item to the selection, in a combo box it makes it current.
TEST(DialogState, SelectStringSelectsTheItemItFinds) {
    inDialog([](Hwnd d, Script&) {
        for (const char* x : {"one", "two", "three"}) {
            sendDlgItemMessage(d, kList, lb::addString, 0, LParam(x));
            sendDlgItemMessage(d, kCombo, cb::addString, 0, LParam(x));
        }
        // Selects "one" first, so that the count of 2 after the search shows "three" was added and
        // did not replace it.
        sendDlgItemMessage(d, kList, lb::setSel, 1, 0);
        EXPECT_EQ(sendDlgItemMessage(d, kList, lb::selectString, WParam(-1), LParam("TH")), 2);
        EXPECT_EQ(sendDlgItemMessage(d, kList, lb::getSel, 2, 0), 1);
        EXPECT_EQ(sendDlgItemMessage(d, kList, lb::getSelCount, 0, 0), 2) << "added to the selection";
        EXPECT_EQ(sendDlgItemMessage(d, kList, lb::setCurSel, 0, 0), kListError) << "no one current item to set";

        EXPECT_EQ(sendDlgItemMessage(d, kCombo, cb::selectString, WParam(-1), LParam("th")), 1) << "sorted: one, three";
        EXPECT_EQ(sendDlgItemMessage(d, kCombo, cb::getCurSel, 0, 0), 1);
        // Nothing begins with "zz", so the search fails whatever its start, and item 1 has to stay
        // current.
        EXPECT_EQ(sendDlgItemMessage(d, kCombo, cb::selectString, 1, LParam("zz")), kListError);
        EXPECT_EQ(sendDlgItemMessage(d, kCombo, cb::getCurSel, 0, 0), 1) << "a failed search keeps the selection";
    });
}

TEST(DialogState, ProgramChangesSendNoSelectionNotices) {
    inDialog([](Hwnd d, Script& s) {
        sendDlgItemMessage(d, kCombo, cb::addString, 0, LParam("a"));
        sendDlgItemMessage(d, kCombo, cb::setCurSel, 0, 0);
        sendDlgItemMessage(d, kList, lb::addString, 0, LParam("a"));
        sendDlgItemMessage(d, kList, lb::setSel, 1, 0);
        checkDlgButton(d, kBox, 1);
        EXPECT_EQ(isDlgButtonChecked(d, kBox), 1u);
        // The notices are read live from the running script. Focus notices from the edit are let
        // through, since they come from the dialog gaining or losing focus and not from the calls
        // above; a notice from the list, the combo box or the check box fails the test.
        for (const Notice& n : s.notices) {
            EXPECT_TRUE(n.id == kEdit && (n.code == en::setFocus || n.code == en::killFocus)) << n.id << " " << n.code;
        }
    });
}

TEST(DialogState, BadTemplatesGiveMinusOneAndNoWindow) {
    // Two controls share id 5, so an id could not name one control.
    static const ControlTemplate duplicate[] = {
        {ControlKind::Edit, 5, "", 0, 0, 10, 10},
        {ControlKind::CheckBox, 5, "", 0, 20, 10, 10},
    };
    // A list box without an id is refused, although the label in kControls may do without one.
    static const ControlTemplate missing[] = {{ControlKind::ListBox, kNoId, "", 0, 0, 10, 10}};
    Script s;
    EXPECT_EQ(dialogtest::runScripted(DialogTemplate{"D", 0, 0, 50, 50, duplicate}, s), -1);
    EXPECT_EQ(dialogtest::runScripted(DialogTemplate{"M", 0, 0, 50, 50, missing}, s), -1);
    // Goes to dialogBox directly, because this case looks a template up by number while the two
    // above pass one in.
    EXPECT_EQ(dialogBox(kProgramInstance, 64999, Hwnd::None, dialogtest::scriptedProc, 0), -1) << "no such template";
    // A refused template must leave nothing behind, so no window of the dialog class may exist
    // after the three failures.
    EXPECT_EQ(t::findWindow(controlclass::dialog), Hwnd::None);
    EXPECT_FALSE(endDialog(Hwnd::None, 1));
}

} // namespace

namespace {

TEST(DialogState, DefaultButtonMovesAndPasswordsKeepTheirText) {
    static const ControlTemplate controls[] = {
        {ControlKind::Edit, 234, "", 4, 4, 60, 12, ds::password},
        {ControlKind::PushButton, 1, "OK", 70, 4, 30, 14, ds::defaultButton},
        {ControlKind::PushButton, 10, "D&ial", 70, 20, 30, 14},
    };
    Script s;
    s.steps = {
        [](Hwnd d) {
            // The answer packs two values: the id of the default button in the low word and the
            // flag kHasDefId in the high word. The first check looks at the id alone, the one
            // after the change at both.
            EXPECT_EQ(loWord(uint32_t(sendMessage(d, dm::getDefId, 0, 0))), 1);
            sendMessage(d, dm::setDefId, 10, 0);
            EXPECT_EQ(sendMessage(d, dm::getDefId, 0, 0), LParam(makeLong(10, dm::kHasDefId)));
            // No focus is set first, so this relies on the dialog opening with the focus in its
            // first control, the password edit.
            t::typeText("secret");
        },
        [](Hwnd d) {
            EXPECT_EQ(itemText(d, 234), "secret") << "the program reads the real text";
            // Enter is typed while the edit has the focus, so it goes to the default button. That
            // is now button 10, and the command handler ends the dialog with 10; had the default
            // stayed on OK, id 1 would have arrived and the result would differ.
            t::typeKey(vk::enter, '\r');
        },
    };
    s.onCommand = [](Hwnd d, unsigned id, uint16_t) {
        if (id == 10) {
            endDialog(d, 10);
            return true;
        }
        return false;
    };
    EXPECT_EQ(dialogtest::runScripted(DialogTemplate{"Directory...", 0, 0, 110, 40, controls}, s), 10);
}

TEST(DialogState, TheSnapshotDumpShowsChecksAndListItems) {
    static const ControlTemplate controls[] = {
        {ControlKind::CheckBox, 78, "Delete Partial &Files", 4, 4, 80, 10},
        {ControlKind::ListBox, 61, "", 4, 16, 80, 40},
        {ControlKind::PushButton, 1, "OK", 90, 4, 30, 14, ds::defaultButton},
    };
    // Kept outside the step so that the text can be checked after the dialog has closed.
    std::string dump;
    Script s;
    s.steps = {[&](Hwnd d) {
        checkDlgButton(d, 78, 1);
        for (const char* p : {"XModem", "ZModem"}) {
            sendDlgItemMessage(d, 61, lb::addString, 0, LParam(p));
        }
        sendDlgItemMessage(d, 61, lb::setCurSel, 1, 0);
        // The process id keeps runs going on at the same time from writing the same file.
        std::string png = std::filesystem::temp_directory_path() / ("ostra-dlg-" + std::to_string(getpid()) + ".png");
        ASSERT_TRUE(writeSnapshot(png.c_str()));
        // The snapshot writes a text dump beside the picture, under the same name with the ending
        // .txt, and that dump is what the test reads.
        std::ifstream in(std::filesystem::path(png).replace_extension(".txt"));
        dump.assign(std::istreambuf_iterator<char>(in), {});
        endDialog(d, 1);
    }};
    dialogtest::runScripted(DialogTemplate{"Protocol...", 0, 0, 130, 60, controls}, s);
    EXPECT_NE(dump.find("text=\"Delete Partial &Files\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("check=1"), std::string::npos);
    // The current index counts from 0, so 1 is "ZModem", the second item, and the dump marks that
    // item's line with a star.
    EXPECT_NE(dump.find("items=2 current=1"), std::string::npos);
    EXPECT_NE(dump.find("* ZModem"), std::string::npos);
}

} // namespace

namespace {

TEST(DialogState, ADialogDestroyedUnderItsLoopEndsAsCancelled) {
    Script s;
    // The step destroys the window without calling endDialog, so no result is ever given. The
    // modal loop still has to notice that its dialog is gone and return, and it answers 0.
    s.steps = {[](Hwnd d) { destroyWindow(d); }};
    EXPECT_EQ(dialogtest::runScripted(kDialog, s), 0);
    EXPECT_EQ(t::findWindow(controlclass::dialog), Hwnd::None);
}

} // namespace
