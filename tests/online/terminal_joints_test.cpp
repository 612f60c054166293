// The terminal's keyboard, caret, scrolling and selection as the running program's main
// window and online loop use them, and the commands that ask for a file or start a program.

#include "local_mode.h"

#include "app/command_numbers.h"
#include "kit/terminal/standalone_api.h"
#include "kit/terminal/terminal_api.h"
#include "kit/util/util_api.h"
#include "platform/clipboard.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/keyboard.h"
#include "platform/memory.h"
#include "platform/module.h"
#include "platform/mouse.h"
#include "platform/msgbox.h"
#include "platform/window.h"
#include "tests/support/file_text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

using namespace plat;

namespace {

namespace fs = std::filesystem;

// Two fixtures run the program in-process. One sends messages straight to its windows; the other
// runs local mode against a shell command and advances through stages inside the condition given
// to runUntil. Results are read from session fields, the clipboard and files. A dialog holds up
// the command that opened it, so a window timer answers it through g_user, which must not be used
// once the DialogUser it points to has gone.
constexpr unsigned kPickerName = 71;
constexpr unsigned kUserTimer = 78;

// Puts x in the low word and y in the high word, each as a signed 16-bit value, so -1 becomes
// 0xFFFF.
plat::LParam Packed(int x, int y) { return plat::LParam(plat::makeLong(uint16_t(int16_t(x)), uint16_t(int16_t(y)))); }

// Shows text on the terminal as if it had arrived from the port.
void Arrive(Session* s, const std::string& text) {
    // The text goes directly to the display code, so no port needs to be open. The flag is set by
    // hand to go with it; the greying of Clear and Print depends on it.
    PROCESSDISPLAY(s, reinterpret_cast<const uint8_t*>(text.data()), int(text.size()));
    s->bufferHasData = 1;
}

// A drag over the first two rows of the window, dispatched to the terminal window.
void SelectTwoRows(Session* s) {
    // The drag starts just right of the middle of column 0 and ends one pixel into column 3 of the
    // second row. With characters 8 wide and 16 high, that is from (5, 1) to (25, 17).
    const int y1 = 1, y2 = s->lineHeight + 1, x1 = s->charWidth / 2 + 1, x2 = 3 * s->charWidth + 1;
    postMessage(s->terminalWindow, wm::lButtonDown, mk::lButton, Packed(x1, y1));
    postMessage(s->terminalWindow, wm::mouseMove, mk::lButton, Packed(x2, y2));
    postMessage(s->terminalWindow, wm::lButtonUp, 0, Packed(x2, y2));
    // The mouse messages were only posted; pumping them here means the selection is made before
    // the function returns.
    harness::pumpPending();
}

// Gives an empty string both when the clipboard cannot be opened and when it holds no text.
std::string ClipboardText(Hwnd owner) {
    std::string text;
    if (!openClipboard(owner)) return text;
    if (HGlobal block = getClipboardData(cf::text); block != HGlobal::None) {
        // Copied while the block is locked, and only up to the first NUL.
        text = static_cast<const char*>(globalLock(block));
        globalUnlock(block);
    }
    closeClipboard();
    return text;
}

std::string Caption(Hwnd h) {
    char text[128];
    getWindowText(h, text, sizeof text);
    return text;
}

// The caption must match exactly. None means that the dialog is not up yet, and the timer simply
// tries again on its next tick.
Hwnd DialogCaptioned(const std::string& caption) {
    for (Hwnd h : harness::allWindows())
        if (isDialog(h) && Caption(h) == caption) return h;
    return Hwnd::None;
}

// The user at a dialog that opens inside a command: a timer finds the dialog by caption
// and acts on it once.
struct DialogUser {
    std::string caption;
    std::function<void(Hwnd)> act;
    bool acted = false;
};
// Points to a local of the running test and does not own it; null means that there is nobody to
// answer.
DialogUser* g_user = nullptr;

void ActOnDialog(Hwnd, uint16_t, unsigned, uint32_t) {
    if (!g_user || g_user->acted) return;
    const Hwnd dialog = DialogCaptioned(g_user->caption);
    if (dialog == Hwnd::None) return;
    // Set before acting, so a tick that arrives while the action is still running does not repeat
    // it.
    g_user->acted = true;
    g_user->act(dialog);
}

// Names a file in a picker and presses OK.
std::function<void(Hwnd)> Answer(const std::string& name) {
    // The name is captured by copy, because the returned function is called long after the
    // argument has gone.
    return [name](Hwnd picker) {
        setDlgItemText(picker, kPickerName, name.c_str());
        // Posted, so the timer callback returns before the picker handles OK.
        postMessage(picker, wm::command, id::ok, 0);
    };
}

class MainWindowJoints : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests may use s without
    // checking it.
    void SetUp() override {
        ASSERT_TRUE(program.started());
        s = program.session();
    }
    InProcessProgram program;
    Session* s = nullptr;
};

TEST_F(MainWindowJoints, TheCaretGoesWithTheFocus) {
    sendMessage(s->mainWindow, wm::killFocus, 0, 0);
    EXPECT_EQ(s->caretCreated, 0);
    sendMessage(s->mainWindow, wm::setFocus, 0, 0);
    EXPECT_EQ(s->caretCreated, 1);
    EXPECT_EQ(s->caretShown, 1);
}

// What ends a selection at the main window, and what leaves it.
struct SelectionCase {
    const char* name;
    std::function<void(Session*)> act;
    bool kept;
};

TEST_F(MainWindowJoints, KeysAndSizeChangesEndTheSelectionExceptCtrlAndInsert) {
    const SelectionCase cases[] = {
        {"a letter key", [](Session* t) { sendMessage(t->mainWindow, wm::keyDown, 'A', 1); }, false},
        {"Ctrl", [](Session* t) { sendMessage(t->mainWindow, wm::keyDown, vk::control, 1); }, true},
        {"Insert", [](Session* t) { sendMessage(t->mainWindow, wm::keyDown, vk::insert, 1); }, true},
        {"a size change",
         [](Session* t) {
             // The size sent is the window's present one: the message itself must end the
             // selection, even though nothing changes.
             const Rect r = getClientRect(t->mainWindow);
             sendMessage(t->mainWindow, wm::size, sizekind::restored,
                         LParam(makeLong(uint16_t(r.width()), uint16_t(r.height()))));
         },
         false},
    };
    Arrive(s, "first row\r\nsecond row\r\n");
    for (const SelectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        SelectTwoRows(s);
        ASSERT_EQ(s->hasSelection, 1);
        c.act(s);
        EXPECT_EQ(s->hasSelection, c.kept ? 1 : 0);
        // Two cases keep the selection, and a leftover one would satisfy the next round's ASSERT
        // even if its drag had failed.
        CLEANUPRECTQ(s);
    }
}

TEST_F(MainWindowJoints, CopyPutsTheSelectionOnTheClipboardAndEndsIt) {
    Arrive(s, "first row\r\nsecond row\r\n");
    SelectTwoRows(s);
    ASSERT_EQ(s->hasSelection, 1);
    sendMessage(s->mainWindow, wm::command, cmd::copy, 0);
    // The first row is taken to its last character without trailing blanks, then CR LF, then
    // columns 0 to 2 of the second row, where the drag ended.
    EXPECT_EQ(ClipboardText(s->mainWindow), "first row\r\nsec");
    EXPECT_EQ(s->hasSelection, 0);
}

TEST_F(MainWindowJoints, ClearEmptiesTheScreenAndTheScrollBack) {
    for (int i = 0; i < 60; ++i) Arrive(s, "line " + std::to_string(i) + "\r\n");
    // Makes sure that lines have scrolled off, so the zero expected after Clear means something.
    ASSERT_GT(s->scrollbackCount, 0);
    sendMessage(s->mainWindow, wm::command, cmd::clear, 0);
    EXPECT_EQ(s->scrollbackCount, 0);
    EXPECT_EQ(s->bufferHasData, 0);
    EXPECT_EQ(ScreenText(s, true, ScreenTextKind::Characters).find("line"), std::string::npos);
}

TEST_F(MainWindowJoints, PageUpMovesTheViewOnlyWhileScrollLockIsOff) {
    for (int i = 0; i < 100; ++i) Arrive(s, "line " + std::to_string(i) + "\r\n");
    // The locked case comes first, while the view is still at its base; after a successful Page Up
    // the equality below could not hold.
    setKeyToggle(vk::scrollLock, true);
    sendMessage(s->mainWindow, wm::keyDown, vk::pageUp, 1);
    EXPECT_EQ(s->viewOffset, s->viewBase) << "with Scroll Lock on the key is the far side's";
    setKeyToggle(vk::scrollLock, false);
    sendMessage(s->mainWindow, wm::keyDown, vk::pageUp, 1);
    EXPECT_GT(s->viewOffset, s->viewBase);
}

// Runs the Script Editor command; answers the error box's text, empty when none was shown.
std::string RunScriptEditor(Session* s) {
    std::string shown;
    // The action writes to shown by reference, and endDialog lets the waiting command go on.
    DialogUser user{"Error", [&](Hwnd box) {
                        char text[256];
                        getDlgItemText(box, kErrorDialogText, text, sizeof text);
                        shown = text;
                        endDialog(box, 1);
                    }};
    g_user = &user;
    // Must be started before the command is sent: if the error box opens, sendMessage does not
    // return until the timer has closed it.
    setTimer(s->mainWindow, kUserTimer, 20, ActOnDialog);
    sendMessage(s->mainWindow, wm::command, cmd::scriptEditor, 0);
    killTimer(s->mainWindow, kUserTimer);
    g_user = nullptr;
    return shown;
}

TEST_F(MainWindowJoints, ScriptEditorStartsTheEditorAndTheDefaultMeansTheDesktopsEditor) {
    const std::string direct = std::string(programDirectory()) + "/editor-direct";
    const std::string desktop = std::string(programDirectory()) + "/editor-desktop";
    // A file left by an earlier run would pass for proof that the editor had started.
    std::remove(direct.c_str());
    std::remove(desktop.c_str());
    std::snprintf(s->Editor, sizeof s->Editor, "touch %s", direct.c_str());
    EXPECT_EQ(RunScriptEditor(s), "");
    // The editor is a separate process, so its file may appear some time after the command has
    // returned.
    EXPECT_TRUE(harness::pumpUntil([&] { return fs::exists(direct); }, 10000));
    setenv("VISUAL", ("touch " + desktop).c_str(), 1);
    // This value is the default that stands for the desktop's editor, here the command in VISUAL,
    // and is not run as a program name.
    std::snprintf(s->Editor, sizeof s->Editor, "notepad.exe");
    EXPECT_EQ(RunScriptEditor(s), "");
    unsetenv("VISUAL");
    EXPECT_TRUE(harness::pumpUntil([&] { return fs::exists(desktop); }, 10000));
}

TEST_F(MainWindowJoints, AnEditorThatCannotBeStartedIsReported) {
    std::snprintf(s->Editor, sizeof s->Editor, "/nonexistent/editor");
    EXPECT_EQ(RunScriptEditor(s), "Script Editor cannot be found.");
}

// Local mode on a far side that prints lines, then keeps what it receives in a file.
class LocalJoints : public ::testing::Test {
protected:
    void SetUp() override {
        file = std::string(programDirectory()) + "/joints.bin";
        std::remove(file.c_str());
        // Raw mode without echo lets each byte reach the file unchanged and keeps typed text from
        // coming back to the screen. The hundred lines fill the scroll-back, and READY is printed
        // only after the mode is set, so tests wait for it before typing.
        const std::string far = "exec:stty raw -echo; seq 1 100; echo READY; exec cat > " + file;
        setenv("OSTRA_COM1", far.c_str(), 1);
        ASSERT_TRUE(program.started());
        s = program.session();
    }
    // The test's DialogUser has already been destroyed here, so the timer must stop and the
    // pointer be cleared before messages are pumped again.
    void TearDown() override {
        killTimer(s->mainWindow, kUserTimer);
        g_user = nullptr;
    }
    bool ready() const { return ScreenText(s, false, ScreenTextKind::Characters).find("READY") != std::string::npos; }
    InProcessProgram program;
    Session* s = nullptr;
    std::string file;
};

TEST_F(LocalJoints, TypingInTheScrollBackReturnsTheViewToTheScreenFirst) {
    // The condition is called again and again; the stage makes each step happen once and in order.
    enum { Waiting, ScrolledBack, Typed } stage = Waiting;
    bool wasBack = false, liveAfter = false;
    localmode::runUntil(
        program,
        [&] {
            if (stage == Waiting && ready()) {
                setKeyToggle(vk::scrollLock, false);
                harness::typeKey(vk::pageUp);
                stage = ScrolledBack;
            } else if (stage == ScrolledBack && s->viewOffset > s->viewBase) {
                wasBack = true;
                harness::typeText("x");
                stage = Typed;
            } else if (stage == Typed && FileText(file) == "x") {
                liveAfter = s->viewOffset == s->viewBase;
                return true;
            }
            return false;
        },
        15000);
    EXPECT_TRUE(wasBack);
    EXPECT_TRUE(liveAfter);
}

TEST_F(LocalJoints, PasteFromTypesTheWholeFileNulsIncluded) {
    const std::string source = std::string(programDirectory()) + "/paste-source.bin";
    // The length is given because the string has a NUL inside: 6 + 6 + 1 + 6 = 19 bytes. Without
    // it the content would end after "second", at 12.
    const std::string content("first\nsecond\0third\n", 19);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // picker names it.
    std::ofstream(source, std::ios::binary) << content;
    DialogUser user{"Paste From...", Answer(source)};
    bool asked = false;
    const bool arrived = localmode::runUntil(
        program,
        [&] {
            if (!asked && ready()) {
                g_user = &user;
                setTimer(s->mainWindow, kUserTimer, 20, ActOnDialog);
                // Posted, so the command and its picker run after this condition has returned, not
                // inside it.
                postMessage(s->mainWindow, wm::command, cmd::pasteFrom, 0);
                asked = true;
            }
            return FileText(file) == content;
        },
        15000);
    EXPECT_TRUE(user.acted);
    EXPECT_TRUE(arrived) << FileText(file).size() << " bytes arrived";
}

TEST_F(LocalJoints, RecordScriptWritesTheScriptInTheScriptPath) {
    const fs::path scripts = fs::path(programDirectory()) / "record-scripts";
    fs::remove_all(scripts);
    fs::create_directories(scripts);
    std::snprintf(s->pathScript, sizeof s->pathScript, "%s", scripts.c_str());
    // The working directory belongs to the whole process; it is put back after the run so that a
    // change made meanwhile does not reach later tests.
    const fs::path old = fs::current_path();
    DialogUser user{"Record Script...", Answer("rec.osp")};
    enum { Waiting, Asked, Typed } stage = Waiting;
    localmode::runUntil(
        program,
        [&] {
            if (stage == Waiting && ready()) {
                g_user = &user;
                setTimer(s->mainWindow, kUserTimer, 20, ActOnDialog);
                postMessage(s->mainWindow, wm::command, cmd::recordScript, 0);
                stage = Asked;
            } else if (stage == Asked && s->scriptRecording) {
                harness::typeText("hi\r");
                stage = Typed;
            } else if (stage == Typed && FileText(file) == "hi\r") {
                // Sent, not posted, so the recording is stopped before the condition ends the run
                // and the script is read.
                sendMessage(s->mainWindow, wm::command, cmd::stopRecording, 0);
                return true;
            }
            return false;
        },
        15000);
    fs::current_path(old);
    EXPECT_STREQ(s->recorderFileName, "rec.osp");
    const std::string script = FileText((scripts / "rec.osp").string());
    EXPECT_NE(script.find("TRANSMIT"), std::string::npos) << script;
    EXPECT_NE(script.find("hi"), std::string::npos) << script;
}

} // namespace
