// A dialog built from a template, driven through the queue as a user drives it: typing,
// Tab, arrows, mnemonics, clicks, Enter and Escape; the notifications the procedure gets,
// the result and the controls' states.
#include "tests/dialog/dialog_script.h"

#include "platform/controls.h"
#include "platform/eventwait.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/msgbox.h"
#include "platform/queue.h"
#include "platform/testing.h"
#include "platform/window.h"

#include <gtest/gtest.h>

namespace {

using namespace plat;
using dialogtest::itemText;
using dialogtest::Notice;
using dialogtest::Script;
namespace t = plat::harness;

// 1 and 2 stay out of these ids, because scriptedProc closes the dialog on a command from either.
constexpr unsigned kName = 71, kFiles = 41, kPorts = 275, kSave = 43;
// Each group's ids run without a gap, as checkRadioButton is given a first and a last id: 102 to
// 104 and 96 to 97.
constexpr unsigned kNone = 102, kOdd = 103, kEven = 104, kBits7 = 96, kBits8 = 97;

// The order here is the Tab order and also ties the label to the edit after it. ds::group starts a
// radio group that lasts until the next ds::group, so the one on OK closes the group of 7 and 8.
// Each mnemonic letter is used once; a second E or D would make the keyboard steps ambiguous.
const ControlTemplate kControls[] = {
    {ControlKind::Static, kNoId, "&Name:", 4, 4, 40, 10},
    {ControlKind::Edit, kName, "", 50, 4, 80, 12},
    {ControlKind::ListBox, kFiles, "", 4, 20, 60, 48, ds::sorted},
    {ControlKind::ComboBox, kPorts, "", 70, 20, 60, 60},
    {ControlKind::CheckBox, kSave, "&Save changes", 4, 72, 80, 10},
    {ControlKind::GroupBox, kNoId, "Parity", 4, 84, 120, 40},
    {ControlKind::RadioButton, kNone, "N&one", 8, 94, 40, 10, ds::group},
    {ControlKind::RadioButton, kOdd, "O&dd", 8, 104, 40, 10},
    {ControlKind::RadioButton, kEven, "&Even", 8, 114, 40, 10},
    {ControlKind::RadioButton, kBits7, "&7", 60, 94, 40, 10, ds::group},
    {ControlKind::RadioButton, kBits8, "&8", 60, 104, 40, 10},
    {ControlKind::PushButton, 1, "OK", 140, 4, 40, 14, ds::defaultButton | ds::group},
    {ControlKind::PushButton, 2, "Cancel", 140, 22, 40, 14},
};
const DialogTemplate kDialog{"Settings...", 0, 0, 190, 130, kControls};

// Runs as onInit, so the lists and radio buttons are set before the first step.
void fill(Hwnd dialog) {
    sendDlgItemMessage(dialog, kName, em::limitText, 12, 0);
    // ds::sorted turns this order into alpha.log 0, beta.log 1, gamma.log 2, the indexes the steps
    // check.
    for (const char* f : {"gamma.log", "alpha.log", "beta.log"}) {
        sendDlgItemMessage(dialog, kFiles, lb::addString, 0, LParam(f));
    }
    for (const char* p : {"COM1", "COM2", "COM3"}) {
        sendDlgItemMessage(dialog, kPorts, cb::addString, 0, LParam(p));
    }
    sendDlgItemMessage(dialog, kPorts, cb::setCurSel, 0, 0);
    checkRadioButton(dialog, kNone, kEven, kNone);
    checkRadioButton(dialog, kBits7, kBits8, kBits8);
}

unsigned focusedId() { return getDlgCtrlId(getFocus()); }

// Totals run from the opening of the dialog, so a test that expects one selChange also shows that
// fill caused none.
int count(const Script& s, Notice n) { return int(std::count(s.notices.begin(), s.notices.end(), n)); }

// Each step checks what the step before typed and then queues the next input. The check cannot
// stand in the same step, because the keys are handled only after the step has returned to the
// queue.
TEST(DialogInput, TypeTabArrowMnemonicClickEnter) {
    Script s;
    s.onInit = fill;
    s.steps = {
        [](Hwnd) { EXPECT_EQ(focusedId(), kName) << "the first tab stop has the focus"; },
        [](Hwnd) { t::typeText("Hello"); },
        [&](Hwnd d) {
            EXPECT_EQ(itemText(d, kName), "Hello");
            EXPECT_EQ(count(s, {kName, en::change}), 5);
            t::typeKey(vk::back, '\b');
        },
        [](Hwnd d) {
            EXPECT_EQ(itemText(d, kName), "Hell");
            t::typeKey(vk::tab);
        },
        [](Hwnd) {
            EXPECT_EQ(focusedId(), kFiles);
            t::typeKey(vk::down);
        },
        [&](Hwnd d) {
            // fill leaves this list without a selection, so the first Down lands on item 0 and not
            // on 1.
            EXPECT_EQ(sendDlgItemMessage(d, kFiles, lb::getCurSel, 0, 0), 0);
            EXPECT_EQ(count(s, {kFiles, lbn::selChange}), 1);
            t::typeKey(vk::tab);
        },
        [](Hwnd) {
            EXPECT_EQ(focusedId(), kPorts);
            t::typeKey(vk::down);
        },
        [&](Hwnd d) {
            EXPECT_EQ(sendDlgItemMessage(d, kPorts, cb::getCurSel, 0, 0), 1);
            EXPECT_EQ(count(s, {kPorts, cbn::selChange}), 1);
            t::typeKey('E', 'e', t::mod::alt);
        },
        [&](Hwnd d) {
            EXPECT_EQ(focusedId(), kEven) << "Alt+E reaches \"&Even\"";
            EXPECT_EQ(isDlgButtonChecked(d, kEven), 1u);
            EXPECT_EQ(isDlgButtonChecked(d, kNone), 0u);
            EXPECT_EQ(isDlgButtonChecked(d, kBits8), 1u) << "the other group is left alone";
            // kEven is the last of its group and kBits7 starts another, so Down goes from 104 back
            // to 102.
            t::typeKey(vk::down);
        },
        [&](Hwnd d) {
            EXPECT_EQ(focusedId(), kNone) << "the arrow wraps round the group";
            EXPECT_EQ(isDlgButtonChecked(d, kNone), 1u);
            EXPECT_EQ(isDlgButtonChecked(d, kEven), 0u);
            t::click(getDlgItem(d, kSave), 3, 3);
        },
        [&](Hwnd d) {
            EXPECT_EQ(isDlgButtonChecked(d, kSave), 1u);
            EXPECT_EQ(count(s, {kSave, bn::clicked}), 1);
            t::typeKey('N', 'n', t::mod::alt);
        },
        [](Hwnd) {
            EXPECT_EQ(focusedId(), kName) << "a label's mnemonic focuses the control after it";
            t::typeKey(vk::enter, '\r');
        },
    };
    EXPECT_EQ(dialogtest::runScripted(kDialog, s), 1) << "Enter pressed the default button";
    // A dialog that closed too early would leave next below the number of steps, and the skipped
    // checks would go unnoticed.
    EXPECT_EQ(s.next, s.steps.size());
    EXPECT_EQ(s.notices.back(), (Notice{1, bn::clicked}));
    EXPECT_EQ(t::findWindow(controlclass::dialog), Hwnd::None) << "the dialog is gone";
}

TEST(DialogInput, LettersInListsSelectAndElsewhereAreMnemonics) {
    Script s;
    s.onInit = fill;
    s.steps = {
        [](Hwnd d) {
            setFocus(getDlgItem(d, kFiles));
            t::typeText("g");
        },
        [&](Hwnd d) {
            EXPECT_EQ(sendDlgItemMessage(d, kFiles, lb::getCurSel, 0, 0), 2) << "gamma.log";
            EXPECT_EQ(count(s, {kFiles, lbn::selChange}), 1);
            EXPECT_EQ(focusedId(), kFiles) << "a list takes letters; no mnemonic";
            setFocus(getDlgItem(d, kSave));
            // Typed without Alt: the same kind of plain letter that searched the list is looked up
            // as a mnemonic here.
            t::typeText("d");
        },
        [&](Hwnd d) {
            EXPECT_EQ(focusedId(), kOdd) << "on a check box the letter is a mnemonic: O&dd";
            EXPECT_EQ(isDlgButtonChecked(d, kOdd), 1u);
            // Ends the dialog directly, so no OK notice is recorded and the 1 comes from this
            // call.
            endDialog(d, 1);
        },
    };
    EXPECT_EQ(dialogtest::runScripted(kDialog, s), 1);
}

// The template has no control with id 2, yet Escape arrives as a command with that id;
// scriptedProc answers it with result 0.
TEST(DialogInput, EscapeSendsCancelAlsoWithoutACancelButton) {
    static const ControlTemplate controls[] = {
        {ControlKind::Static, 500, "Something went wrong.", 4, 4, 100, 20},
        {ControlKind::PushButton, 1, "Ok", 40, 30, 30, 14, ds::defaultButton},
    };
    const DialogTemplate box{"Error", 0, 0, 110, 50, controls};
    Script s;
    s.steps = {[](Hwnd) { t::typeKey(vk::escape, 27); }};
    EXPECT_EQ(dialogtest::runScripted(box, s), 0);
    EXPECT_EQ(s.notices, (std::vector<Notice>{{2, bn::clicked}}));
}

TEST(DialogInput, ClicksInListsAndButtons) {
    Script s;
    s.onInit = fill;
    s.steps = {
        [](Hwnd d) { t::click(getDlgItem(d, kFiles), 5, 3); },
        [&](Hwnd d) {
            EXPECT_EQ(sendDlgItemMessage(d, kFiles, lb::getCurSel, 0, 0), 0);
            EXPECT_EQ(focusedId(), kFiles);
            t::doubleClick(getDlgItem(d, kFiles), 5, 3);
        },
        [&](Hwnd d) {
            // The double click does not close the dialog, since scriptedProc ends it only for ids
            // 1 and 2; the Cancel click does.
            EXPECT_EQ(count(s, {kFiles, lbn::dblClk}), 1);
            t::click(getDlgItem(d, 2), 5, 5);
        },
    };
    EXPECT_EQ(dialogtest::runScripted(kDialog, s), 0) << "the Cancel button was clicked";
    EXPECT_EQ(s.notices.back(), (Notice{2, bn::clicked}));
}

TEST(DialogInput, DisabledControlsAreSkippedAndTheirButtonsRefuse) {
    Script s;
    s.onInit = [](Hwnd d) {
        fill(d);
        enableWindow(getDlgItem(d, kFiles), false);
        enableWindow(getDlgItem(d, 1), false);
    };
    // Shared by two steps through the reference capture; it outlives them because runScripted
    // returns only when the dialog has ended.
    unsigned beeps = 0;
    s.steps = {
        [](Hwnd) { t::typeKey(vk::tab); },
        [&](Hwnd) {
            EXPECT_EQ(focusedId(), kPorts) << "Tab passes the disabled list";
            // Read right before Enter, so that beeps from earlier on do not count.
            beeps = beepCount();
            t::typeKey(vk::enter, '\r');
        },
        [&](Hwnd) {
            EXPECT_EQ(beepCount(), beeps + 1) << "the default button is disabled: a beep";
            t::typeKey(vk::escape, 27);
        },
    };
    EXPECT_EQ(dialogtest::runScripted(kDialog, s), 0);
    EXPECT_EQ(count(s, {1, bn::clicked}), 0);
}

} // namespace

namespace {

// A press shown by messages alone: down, the mouse inside, then outside, then up. The
// button is drawn pressed in between and no click comes of it.
TEST(DialogInput, APressMovedOffTheButtonDoesNotClick) {
    Script s;
    s.steps = {[&](Hwnd d) {
        Hwnd ok = getDlgItem(d, 1);
        // sendMessage calls the button's procedure at once, so the whole press is played within
        // this one step and needs no real pointer.
        sendMessage(ok, wm::lButtonDown, mk::lButton, LParam(makeLong(1, 1)));
        sendMessage(ok, wm::mouseMove, mk::lButton, LParam(makeLong(1, 1)));
        EXPECT_EQ(sendMessage(ok, bm::getState, 0, 0) & 4, 4) << "shown pressed";
        // uint16_t(-1) is 0xFFFF, which reads as the signed coordinate -1: one pixel left of and
        // above the button.
        sendMessage(ok, wm::mouseMove, mk::lButton, LParam(makeLong(uint16_t(-1), uint16_t(-1))));
        sendMessage(ok, wm::lButtonUp, 0, LParam(makeLong(uint16_t(-1), uint16_t(-1))));
        EXPECT_EQ(sendMessage(ok, bm::getState, 0, 0) & 4, 0);
        EXPECT_EQ(getCapture(), Hwnd::None);
        // 3 is a result that neither OK (1) nor Cancel (0) gives, so it proves that this step
        // ended the dialog.
        endDialog(d, 3);
    }};
    EXPECT_EQ(dialogtest::runScripted(kDialog, s), 3);
    EXPECT_EQ(count(s, {1, bn::clicked}), 0);
}

} // namespace

namespace {

TEST(DialogInput, StandardControlsExistOutsideDialogsToo) {
    // runScripted normally makes this call; without a dialog the test has to make it before it
    // creates a standard button.
    initToolkit();
    registerClass(WindowClass{"PlainParent", defWindowProc});
    Hwnd parent = createWindow("PlainParent", "", ws::overlapped, 0, 0, 200, 100, Hwnd::None, 0, kProgramInstance);
    Hwnd button = createWindow(controlclass::button, "F1", ws::child | ws::visible | bs::pushButton, 0, 0, 40, 20,
                               parent, 1225, kProgramInstance);
    EXPECT_NE(button, Hwnd::None) << "the function-key bar makes its buttons this way";
    destroyWindow(parent);
}

} // namespace
