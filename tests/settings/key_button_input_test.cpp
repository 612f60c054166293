// Bad input at the Function Keys and Configure Scripts dialogs: what cannot be stored is
// refused with its message and the field selected; what is too long is cut to its field.

#include "tests/support/dialog_user.h"

#include "app/program_classes.h"
#include "dialogs/key_button_dialogs.h"
#include "kit/terminal/standalone_api.h"
#include "platform/controls.h"
#include "platform/resources.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace {

using settingstest::Press;
using settingstest::Then;

// The edit fields of each dialog are numbered in a row from these ids, so a field's id less the
// first one is its index in the texts handed back: 207 - 205 is the third key.
constexpr unsigned kFirstKeyEdit = 205, kFirstScriptEdit = 30;

SessionPtr Program() {
    // The static makes the registration happen once per process, however many tests open a
    // terminal.
    static const bool registered = RegisterProgramClasses();
    EXPECT_TRUE(registered);
    StandaloneOptions options;
    options.window = true;
    return OpenStandaloneTerminal(options);
}

// The expected message is loaded from the program's own string resources, so a change of wording
// there needs no change here.
std::string Message(uint16_t id) {
    char text[200];
    plat::loadString(plat::kProgramInstance, id, text, sizeof text);
    return text;
}

// A 300-character text full of "^" that stand for no control character.
std::string LongCaretText() {
    std::string text;
    while (text.size() < 300) text += "^1^^x^ ^";
    // The repeated piece has 8 characters, so the loop stops at 304 and the cut brings it to 300.
    // The 29 characters that a key keeps are three whole pieces and "^1^^x".
    return text.substr(0, 300);
}

// One text typed into one field. With a refusal id the dialog must show that message and stay
// open; with 0 it must close and hand back stored.
struct BadInput {
    const char* name;
    const char* caption;
    unsigned field;
    std::string typed;
    uint16_t refusal; // 0: taken
    std::string stored; // what the dialog hands back when it is taken
};

// The cases use different fields of a dialog, not just the first, so that a text stored or refused
// at the wrong index is noticed. The last one shows that a caret is allowed in a script name and
// that the extension is added.
const BadInput kCases[] = {
    {"a key text of 300 characters with bad ^ escapes is cut to its 29", "Function Keys...", kFirstKeyEdit,
     LongCaretText(), 0, LongCaretText().substr(0, 29)},
    {"a key text with a tilde", "Function Keys...", kFirstKeyEdit + 2, "dir~1^M", 5034, ""},
    {"a script name of 300 characters", "Configure Scripts...", kFirstScriptEdit, std::string(300, 'a'), 5008, ""},
    {"a script name with a tilde", "Configure Scripts...", kFirstScriptEdit + 4, "logon~1.osp", 5008, ""},
    {"a script name with a caret", "Configure Scripts...", kFirstScriptEdit + 1, "up^load", 0, "up^load.OSP"},
};

// The caption picks the dialog. The texts start out zeroed, and strnlen stops at the size of one
// entry, so an entry filled to its last byte is not read on into the next.
int16_t RunDialog(Session* s, const BadInput& c, std::string& stored) {
    if (std::strcmp(c.caption, "Function Keys...") == 0) {
        FunctionKeyTexts edited{};
        const int16_t answer = FunctionKeysDialog(s, edited);
        stored.assign(edited[c.field - kFirstKeyEdit], strnlen(edited[c.field - kFirstKeyEdit], sizeof edited[0]));
        return answer;
    }
    ScriptButtonNames edited{};
    const int16_t answer = ScriptsDialog(s, edited);
    stored.assign(edited[c.field - kFirstScriptEdit], strnlen(edited[c.field - kFirstScriptEdit], sizeof edited[0]));
    return answer;
}

TEST(KeyAndButtonDialogs, BadTextsAreRefusedWithTheFieldSelectedOrCutToTheirField) {
    SessionPtr s = Program();
    for (const BadInput& c : kCases) {
        SCOPED_TRACE(c.name);
        settingstest::Steps().clear(); // a refusal that did not come leaves its steps behind
        std::string shown, stored;
        plat::Hwnd focused = plat::Hwnd::None, field = plat::Hwnd::None;
        Then(c.caption, [&](plat::Hwnd d) {
            plat::setDlgItemText(d, c.field, c.typed.c_str());
            Press(d, plat::id::ok);
        });
        // A refusal leaves the dialog open, so two more steps are needed: one reads and closes the
        // error box, the other finds the same dialog again, notes the focus and cancels it.
        // Without that Cancel, RunDialog would not return.
        if (c.refusal) {
            settingstest::ExpectErrorBox(shown);
            Then(c.caption, [&](plat::Hwnd d) {
                field = plat::getDlgItem(d, c.field);
                focused = plat::getFocus();
                Press(d, plat::id::cancel);
            });
        }
        const int16_t answer = RunDialog(s.get(), c, stored);
        if (c.refusal) {
            // The 0 comes from the Cancel of the last step; the refusal itself does not end the
            // dialog.
            EXPECT_EQ(answer, 0);
            EXPECT_EQ(shown, Message(c.refusal));
            EXPECT_EQ(focused, field);
        } else {
            EXPECT_EQ(answer, 1);
            EXPECT_EQ(stored, c.stored);
        }
    }
}

} // namespace
