// An unattended run with no display: a message box or modal dialog is written to standard
// error and takes its default answer at once, instead of waiting for a person.
#include "platform/dialog.h"
#include "platform/eventwait.h"
#include "platform/messages.h"
#include "platform/msgbox.h"
#include "platform/program.h"
#include "platform/unattended.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace plat;

// The unattended setting lasts beyond one test, so TearDown switches it off again for whatever
// runs next in the same process.
class Unattended : public testing::Test {
protected:
    void SetUp() override {
        initToolkit();
        setUnattendedRun(true);
    }
    void TearDown() override { setUnattendedRun(false); }
    // Builds one expected line as program name, colon, text and newline. The name comes from
    // programIdentity, so the tests don't depend on its wording.
    static std::string line(const std::string& rest) {
        return std::string(programIdentity().name) + ": " + rest + "\n";
    }
};

TEST_F(Unattended, AMessageBoxTakesItsDefaultButton) {
    struct Case {
        unsigned flags;
        int answer;
        const char* button;
    };
    // Without a defButton flag the first button answers. defButton2 picks the second of the set,
    // which is No for yesNo and Retry for abortRetryIgnore.
    const Case cases[] = {
        {mb::ok | mb::iconExclamation, id::ok, "OK"},
        {mb::okCancel | mb::iconQuestion, id::ok, "OK"},
        {mb::yesNo | mb::defButton2, id::no, "No"},
        {mb::yesNoCancel | mb::defButton3, id::cancel, "Cancel"},
        {mb::abortRetryIgnore | mb::defButton2, id::retry, "Retry"},
        {mb::retryCancel | mb::defButton3, id::cancel, "Cancel"}, // past the last: the last
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        testing::internal::CaptureStderr();
        // The line break in the text is deliberate: the printed form has a space there, so that
        // one box stays one line.
        EXPECT_EQ(messageBox(Hwnd::None, "Abort the script?\nReally?", "Question", c.flags), c.answer);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  line(std::string("Question: Abort the script? Really? -> ") + c.button));
    }
}

// The dialog's OK and Cancel do what g_ending says: end the dialog or leave it open.
enum class Ending { OnOk, OnCancel, Never };
// TestDialog is a plain function and cannot capture the current case, so it reads it from here. It
// must be set before the dialog is run.
Ending g_ending = Ending::OnOk;
constexpr unsigned kFirst = 20, kSecond = 21, kSecret = 22;

LResult TestDialog(Hwnd dialog, uint16_t message, WParam wParam, LParam) {
    if (message == wm::initDialog) {
        // Choosing the second button shows that only the checked radio button is printed: COM2
        // appears in the expected text and COM1 does not.
        checkRadioButton(dialog, kFirst, kSecond, kSecond);
        // This text must not turn up in the output, since the field has the password style.
        setDlgItemText(dialog, kSecret, "hunter2");
        return 1;
    }
    if (message != wm::command) return 0;
    if (wParam == id::ok && g_ending == Ending::OnOk) endDialog(dialog, 1);
    // Cancel also ends the dialog under OnOk, but there the default button has already ended it
    // with 1.
    if (wParam == id::cancel && g_ending != Ending::Never) endDialog(dialog, 2);
    return 1;
}

TEST_F(Unattended, ADialogShowsItsLabelsAndTakesItsDefaultThenCancel) {
    const ControlTemplate controls[] = {
        {ControlKind::GroupBox, kNoId, "Port", 4, 4, 60, 40},
        {ControlKind::RadioButton, kFirst, "COM&1", 8, 14, 40, 10, ds::group | ds::tabStop},
        {ControlKind::RadioButton, kSecond, "COM&2", 8, 26, 40, 10},
        {ControlKind::Static, kNoId, "Fish && &Chips", 70, 4, 60, 10},
        {ControlKind::Edit, kSecret, "", 70, 16, 60, 12, ds::password | ds::tabStop},
        {ControlKind::PushButton, id::ok, "&Go", 140, 4, 40, 14, ds::defaultButton | ds::tabStop},
        {ControlKind::PushButton, id::cancel, "Cancel", 140, 22, 40, 14, ds::tabStop},
    };
    const DialogTemplate dialog{"Pick...", 0, 0, 190, 50, controls};
    // A single & marks a shortcut letter and is dropped, while && prints as one &, so "Fish &&
    // &Chips" becomes "Fish & Chips". The buttons appear only after the arrow, as the answer
    // taken.
    const std::string shown = "Pick...: Port, COM2, Fish & Chips -> ";
    struct Case {
        Ending ending;
        int result;
        std::string printed;
    };
    // If the default button leaves the dialog open, Cancel is tried next and prints a second line.
    // When neither ends it, the call still returns, with 0.
    const Case cases[] = {
        {Ending::OnOk, 1, line(shown + "Go")},
        {Ending::OnCancel, 2, line(shown + "Go") + line(shown + "Cancel")},
        {Ending::Never, 0, line(shown + "Go") + line(shown + "Cancel")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        g_ending = c.ending;
        testing::internal::CaptureStderr();
        EXPECT_EQ(dialogBoxIndirect(dialog, Hwnd::None, TestDialog), c.result);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.printed);
    }
}

} // namespace
