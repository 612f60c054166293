// The file pickers driven from inside their modal loop as a user would: typing names,
// directories and patterns, using the lists, answering the questions, over a real tree.

#include "dialogs/file_pickers.h"

#include "kit/util/util_api.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/eventwait.h"
#include "platform/messages.h"
#include "platform/module.h"
#include "platform/msgbox.h"
#include "platform/queue.h"
#include "platform/testing.h"
#include "platform/timer.h"
#include "platform/window.h"
#include "tests/support/zeroed_session.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Step = std::function<void(plat::Hwnd picker)>;

constexpr unsigned kName = 71, kDirectory = 40, kFiles = 41, kDirectories = 42;

std::string Caption(plat::Hwnd h) {
    char text[128];
    plat::getWindowText(h, text, sizeof text);
    return text;
}

// Finds an open dialog by its exact caption, since the pickers give their window handle to nobody.
// It answers None while the dialog is not open.
plat::Hwnd DialogCaptioned(const std::string& caption) {
    for (plat::Hwnd h : plat::harness::allWindows())
        if (plat::isDialog(h) && Caption(h) == caption) return h;
    return plat::Hwnd::None;
}

// The user, on a timer inside the modal loops: an error box is read and closed; otherwise
// the next step acts on the picker. Each step waits for what the one before queued.
struct User {
    std::string caption;
    std::vector<Step> steps;
    // Index of the step to run on the next tick that finds the picker and no error box.
    size_t next = 0;
    // Ticks that found the picker still open after the last step.
    int idle = 0;
    // Texts of the error boxes closed so far, in the order they appeared.
    std::vector<std::string> errors;
};
// The timer callback gets no pointer of ours, so it finds the running test's user here. It must be
// set before the timer starts and stay set until the timer is killed, because Act uses it without
// checking.
User* g_user = nullptr;

// Does at most one thing per tick: closes an error box, runs one step, or counts an idle tick.
void Act(plat::Hwnd, uint16_t, unsigned, uint32_t) {
    // The error box comes first because the picker is still open beneath it, and the next step
    // would otherwise act on a picker that is waiting. Closing the box uses up the tick but not a
    // step.
    if (plat::Hwnd error = DialogCaptioned("Error"); error != plat::Hwnd::None) {
        char text[256];
        plat::getDlgItemText(error, kErrorDialogText, text, sizeof text);
        g_user->errors.push_back(text);
        plat::endDialog(error, 1);
        return;
    }
    const plat::Hwnd picker = DialogCaptioned(g_user->caption);
    // The picker is not open yet or has already closed; the step stays where it is for a later
    // tick.
    if (picker == plat::Hwnd::None) return;
    // The index moves on before the step's body runs, so a tick that arrives during a step does
    // not repeat it. Once the steps are used up, the 41st idle tick ends the picker with 99, which
    // makes a test expecting 0 or 1 fail instead of waiting for ever.
    if (g_user->next < g_user->steps.size())
        g_user->steps[g_user->next++](picker);
    else if (++g_user->idle > 40)
        plat::endDialog(picker, 99); // the steps did not close it
}

std::string Text(plat::Hwnd dialog, unsigned id) {
    char text[512];
    plat::getDlgItemText(dialog, id, text, sizeof text);
    return text;
}

std::vector<std::string> Items(plat::Hwnd dialog, unsigned id) {
    std::vector<std::string> items;
    const int n = int(plat::sendDlgItemMessage(dialog, id, plat::lb::getCount, 0, 0));
    for (int i = 0; i < n; ++i) {
        char text[256];
        plat::sendDlgItemMessage(dialog, id, plat::lb::getText, plat::WParam(i), plat::LParam(text));
        items.push_back(text);
    }
    return items;
}

// Replaces the whole name at once instead of sending keys. The text is captured by value because
// the step runs long after this call has returned.
Step Type(const std::string& text) {
    return [text](plat::Hwnd d) { plat::setDlgItemText(d, kName, text.c_str()); };
}
// Posted and not sent, so the step returns before the picker handles the command. Pressing OK may
// open an error box with a loop of its own, and a sent message would run that loop inside the
// timer callback.
Step Press(unsigned id) {
    return [id](plat::Hwnd d) { plat::postMessage(d, plat::wm::command, id, 0); };
}
// A list notification as the list sends it, after choosing the item with that text.
Step Choose(unsigned list, const std::string& item, uint16_t code) {
    // Setting the selection from the program sends no notice by itself, so the notice is posted by
    // hand, with its code in the high word. Passing selChange acts as a single click and dblClk as
    // a double click.
    return [=](plat::Hwnd d) {
        const plat::LResult index =
            plat::sendDlgItemMessage(d, list, plat::lb::findStringExact, plat::WParam(-1), plat::LParam(item.c_str()));
        plat::sendDlgItemMessage(d, list, plat::lb::setCurSel, plat::WParam(index), 0);
        plat::postMessage(d, plat::wm::command, list, plat::LParam(plat::makeLong(0, code)));
    };
}
Step Look(std::function<void(plat::Hwnd)> look) { return look; }
// Sets up the answer and opens nothing itself, so it has to stand before the Press that makes the
// picker ask.
Step AnswerNextBox(int id) {
    return [id](plat::Hwnd) { plat::harness::answerNextMessageBox(id); };
}

class FilePickers : public ::testing::Test {
protected:
    void SetUp() override {
        plat::initToolkit();
        ASSERT_TRUE(plat::startLibraries());
        // SetUp runs for each test but the window class lasts for the process, so the static
        // registers it once and keeps the result for later tests.
        static const bool registered = plat::registerClass(plat::WindowClass{"PickerOwner", plat::defWindowProc});
        ASSERT_TRUE(registered);
        // Owner of the pickers, and also of the timer that drives the user.
        s->mainWindow = plat::createWindow("PickerOwner", "Owner", plat::ws::overlappedWindow | plat::ws::visible, 0, 0,
                                           400, 300, plat::Hwnd::None, 0, plat::kProgramInstance);
        m_old = fs::current_path();
        m_root = fs::temp_directory_path() / ("ostra-pickers-" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        fs::create_directories(m_root / "Sub");
        // Names in mixed case and with different endings, so that a listing shows both what a
        // pattern lets through and that neither matching nor order depends on case.
        for (const char* f : {"a.txt", "B.TXT", "c.log", "Sub/inner.txt", "ostra.dr1", "work.DR1", "run.osp"})
            std::ofstream(m_root / f) << "content";
        fs::current_path(m_root);
    }
    void TearDown() override {
        plat::destroyWindow(s->mainWindow);
        fs::current_path(m_old);
        fs::remove_all(m_root);
    }

    // Runs the picker with the user's steps; answers its result and fills answer.
    int Run(FilePicker picker, const char* spec, const char* caption, std::vector<Step> steps) {
        // Replaced as a whole, so a second Run in the same test starts at step 0 with no idle
        // ticks and no errors from the first.
        user = User{caption, std::move(steps), 0, 0, {}};
        g_user = &user;
        // Started before PickFile, which does not return until the picker has closed. The ticks
        // reach Act from within the picker's own loop.
        plat::setTimer(s->mainWindow, 7, 20, Act);
        char out[256] = {};
        const int result = PickFile(s, picker, spec, out, sizeof out);
        // The timer goes before the pointer is cleared, since a tick in between would have Act use
        // a null user.
        plat::killTimer(s->mainWindow, 7);
        g_user = nullptr;
        answer = out;
        return result;
    }

    std::string Path(const char* name) const { return (m_root / name).string(); }
    static std::string Content(const fs::path& p) {
        std::ifstream in(p);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // Declared before s, which is initialised from it; members are initialised in the order of
    // their declaration.
    std::unique_ptr<Session> m_session = ZeroedSession();
    Session* s = m_session.get();
    User user;
    std::string answer;
    fs::path m_old, m_root;
};

TEST_F(FilePickers, PasteFromListsTheFilesAndAnswersTheFullPath) {
    std::vector<std::string> files, directories;
    std::string spec, directory;
    // The first step only records what the picker shows on opening, before the choice changes the
    // name field.
    EXPECT_EQ(Run(FilePicker::PasteFrom, "*.*", "Paste From...",
                  {Look([&](plat::Hwnd d) {
                       files = Items(d, kFiles);
                       directories = Items(d, kDirectories);
                       spec = Text(d, kName);
                       directory = Text(d, kDirectory);
                   }),
                   Choose(kFiles, "a.txt", plat::lbn::selChange), Press(plat::id::ok)}),
              1);
    // Sorted without regard to case, so "B.TXT" stands between "a.txt" and "c.log". The file
    // inside Sub is not listed.
    EXPECT_EQ(files, (std::vector<std::string>{"a.txt", "B.TXT", "c.log", "ostra.dr1", "run.osp", "work.DR1"}));
    EXPECT_EQ(directories, (std::vector<std::string>{"[..]", "[Sub]"}));
    EXPECT_EQ(spec, "*.*");
    EXPECT_EQ(directory, m_root.string());
    EXPECT_EQ(answer, Path("a.txt"));
    EXPECT_EQ(plat::getProp(s->mainWindow, kFileProperty), 0) << "the property is gone";
}

TEST_F(FilePickers, PasteFromRefusesAFileThatDoesNotExist) {
    // After OK the tick that closes the error box comes first, so the Look already sees the picker
    // on its own again. Cancel then gives the result 0.
    EXPECT_EQ(Run(FilePicker::PasteFrom, "*.*", "Paste From...",
                  {Type("nosuch.txt"), Press(plat::id::ok), Look([](plat::Hwnd d) {
                       EXPECT_EQ(Text(d, kName), "nosuch.txt") << "the dialog stays with the name";
                   }),
                   Press(plat::id::cancel)}),
              0);
    EXPECT_EQ(user.errors, std::vector<std::string>{"Invalid file name entered."});
}

TEST_F(FilePickers, ADirectoryOrAPatternMovesTheListsAndStaysOpen) {
    std::vector<std::string> narrowed, inside;
    std::string shownSpec, directory;
    // Each OK but the last leaves the picker open: a pattern narrows the list, "Sub" moves into
    // that directory, and the unknown path brings an error. That "inner.txt" is then found in Sub
    // shows that the failed path did not change the directory.
    EXPECT_EQ(Run(FilePicker::PasteFrom, "*.*", "Paste From...",
                  {Type("*.TXT"), Press(plat::id::ok), Look([&](plat::Hwnd d) {
                       narrowed = Items(d, kFiles);
                       shownSpec = Text(d, kName);
                   }),
                   Type("Sub"), Press(plat::id::ok), Look([&](plat::Hwnd d) {
                       inside = Items(d, kFiles);
                       directory = Text(d, kDirectory);
                   }),
                   Type("nosuch/*.x"), Press(plat::id::ok), Type("inner.txt"), Press(plat::id::ok)}),
              1);
    EXPECT_EQ(narrowed, (std::vector<std::string>{"a.txt", "B.TXT"}));
    EXPECT_EQ(shownSpec, "*.TXT");
    EXPECT_EQ(inside, std::vector<std::string>{"inner.txt"});
    EXPECT_EQ(directory, (m_root / "Sub").string());
    EXPECT_EQ(user.errors, std::vector<std::string>{"Invalid Path entered."});
    EXPECT_EQ(answer, (m_root / "Sub" / "inner.txt").string());
}

TEST_F(FilePickers, DoubleClicksChangeDirectoryAndChooseAFile) {
    EXPECT_EQ(Run(FilePicker::PasteFrom, "*.txt", "Paste From...",
                  {Choose(kDirectories, "[Sub]", plat::lbn::dblClk), Choose(kFiles, "inner.txt", plat::lbn::dblClk)}),
              1);
    EXPECT_EQ(answer, (m_root / "Sub" / "inner.txt").string());
}

TEST_F(FilePickers, OkIsGreyedWhileTheNameIsEmpty) {
    // Both start as the opposite of what is expected, so a Look that never ran fails the test too.
    bool emptyEnabled = true, filledEnabled = false;
    Run(FilePicker::CopyTo, "*.*", "Copy To...",
        {Type(""), Look([&](plat::Hwnd d) { emptyEnabled = plat::isWindowEnabled(plat::getDlgItem(d, plat::id::ok)); }),
         Type("x"),
         Look([&](plat::Hwnd d) { filledEnabled = plat::isWindowEnabled(plat::getDlgItem(d, plat::id::ok)); }),
         Press(plat::id::cancel)});
    EXPECT_FALSE(emptyEnabled);
    EXPECT_TRUE(filledEnabled);
}

TEST_F(FilePickers, CopyToAsksBeforeReplacingAndEmptiesTheFile) {
    // The first question is answered with Cancel, which returns to the picker with the file
    // untouched. The second OK agrees, and the picker itself empties the file before it answers 1.
    EXPECT_EQ(Run(FilePicker::CopyTo, "*.*", "Copy To...",
                  {Type("a.txt"), AnswerNextBox(plat::id::cancel), Press(plat::id::ok),
                   Look([&](plat::Hwnd) { EXPECT_EQ(Content(m_root / "a.txt"), "content") << "Cancel keeps it"; }),
                   AnswerNextBox(plat::id::ok), Press(plat::id::ok)}),
              1);
    EXPECT_STREQ(plat::harness::lastMessageBoxText(), "File already exists.  Replace file?");
    EXPECT_EQ(answer, Path("a.txt"));
    EXPECT_EQ(Content(m_root / "a.txt"), "");
    // The name is new, so no answer is set up for a question, and the picker creates the file.
    EXPECT_EQ(Run(FilePicker::CopyTo, "*.*", "Copy To...", {Type("new.txt"), Press(plat::id::ok)}), 1);
    EXPECT_TRUE(fs::exists(m_root / "new.txt"));
}

TEST_F(FilePickers, OpenLogKeepsOrEmptiesAnExistingFileAndKeepsItsName) {
    EXPECT_EQ(Run(FilePicker::OpenLog, "*.LOG", "Open Log...",
                  {Type("c.log"), AnswerNextBox(plat::id::no), Press(plat::id::ok)}),
              1);
    EXPECT_STREQ(plat::harness::lastMessageBoxText(), "File already exists.  Truncate file?");
    EXPECT_EQ(Content(m_root / "c.log"), "content") << "No keeps it for appending";
    std::ofstream(m_root / "Capture.LOG") << "upper";
    EXPECT_EQ(Run(FilePicker::OpenLog, "*.LOG", "Open Log...",
                  {Type("Capture.LOG"), AnswerNextBox(plat::id::yes), Press(plat::id::ok)}),
              1);
    EXPECT_EQ(answer, Path("Capture.LOG")) << "the name as the user gave it";
    EXPECT_EQ(Content(m_root / "Capture.LOG"), "");
    EXPECT_EQ(Content(m_root / "c.log"), "content");
    EXPECT_EQ(Run(FilePicker::OpenLog, "*.LOG", "Open Log...",
                  {Type("c.log"), AnswerNextBox(plat::id::cancel), Press(plat::id::ok), Press(plat::id::cancel)}),
              0);
}

TEST_F(FilePickers, RecordScriptCreatesAScriptByItsBareName) {
    std::vector<std::string> listed;
    EXPECT_EQ(Run(FilePicker::RecordScript, "*.OSP", "Record Script...",
                  {Look([&](plat::Hwnd d) {
                       listed = Items(d, kFiles);
                       EXPECT_EQ(plat::getDlgItem(d, kDirectories), plat::Hwnd::None);
                   }),
                   Type("toolongname"), Press(plat::id::ok), Type("session"), Press(plat::id::ok)}),
              1);
    EXPECT_EQ(listed, std::vector<std::string>{"run.osp"});
    EXPECT_EQ(user.errors, std::vector<std::string>{"Invalid file name entered."});
    EXPECT_EQ(answer, "session.osp");
    EXPECT_TRUE(fs::exists(m_root / "session.osp"));
}

TEST_F(FilePickers, APathTooLongForTheAnswerIsRefusedNotCut) {
    fs::path deep = m_root;
    // Four nested names of 40 characters, each with its separator, add 164 characters to the
    // root's path, and "/f.txt" adds 6 more.
    for (int i = 0; i < 4; ++i) deep /= std::string(40, char('p' + i));
    fs::create_directories(deep);
    std::ofstream(deep / "f.txt") << "x";
    // Makes this the current directory, so the typed name is short and only the full path built
    // from it is too long.
    fs::current_path(deep);
    EXPECT_EQ(Run(FilePicker::CopyTo, "*.*", "Copy To...",
                  {Type("f.txt"), AnswerNextBox(plat::id::ok), Press(plat::id::ok), Press(plat::id::cancel)}),
              0);
    EXPECT_EQ(user.errors, std::vector<std::string>{"Invalid file name entered."});
    // The answer OK was ready for a question about replacing, so the kept content shows that the
    // length is refused before the file is touched.
    EXPECT_EQ(Content(deep / "f.txt"), "x") << "nothing was emptied";
}

TEST_F(FilePickers, NamePickersChooseABareNameInTheirDirectory) {
    // This picker takes its directory from the session, so it is pointed at the test's tree.
    std::snprintf(s->pathDirectory, sizeof s->pathDirectory, "%s", m_root.c_str());
    std::vector<std::string> listed;
    fs::current_path(m_root);
    // The spec here is the current file's name and not a pattern: it appears in the name field,
    // while the list shows the files with the same ending. The name with a blank in it is refused,
    // and "other" replaces the chosen name and gets the ending .dr1.
    EXPECT_EQ(Run(FilePicker::DirectoryFile, "ostra.dr1", "Select Directory File...",
                  {Look([&](plat::Hwnd d) {
                       listed = Items(d, kFiles);
                       EXPECT_EQ(Text(d, kName), "ostra.dr1");
                   }),
                   Type("bad name"), Press(plat::id::ok), Choose(kFiles, "work.DR1", plat::lbn::selChange),
                   Type("other"), Press(plat::id::ok)}),
              1);
    EXPECT_EQ(listed, (std::vector<std::string>{"ostra.dr1", "work.DR1"}));
    EXPECT_EQ(user.errors, std::vector<std::string>{"Directory file cannot be found or created."});
    EXPECT_EQ(answer, "other.dr1");
}

TEST_F(FilePickers, BrowseWritesTheChosenNameIntoTheCallersEdit) {
    std::snprintf(s->pathScript, sizeof s->pathScript, "%s", m_root.c_str());
    const plat::ControlTemplate controls[] = {{plat::ControlKind::Edit, 300, "", 4, 4, 80, 12}};
    const plat::DialogTemplate caller{"Caller", 0, 0, 100, 40, controls};
    // The dialog procedure below captures nothing, so it reaches the session and hands back the
    // text through these statics.
    static Session* session = nullptr;
    static std::string edited;
    session = s;
    user = User{"Select Script File...", {Choose(kFiles, "run.osp", plat::lbn::dblClk)}, 0, 0, {}};
    g_user = &user;
    // Run is not used because it calls PickFile itself; here the picker is opened by
    // BrowseFileName, so the user and the timer are set up by hand.
    plat::setTimer(s->mainWindow, 7, 20, Act);
    plat::dialogBoxIndirect(caller, s->mainWindow, [](plat::Hwnd d, uint16_t message, plat::WParam, plat::LParam) {
        if (message != plat::wm::initDialog) return plat::LResult(0);
        // Gives the edit a text of its own, so that "run.osp" at the end shows it was replaced.
        plat::setDlgItemText(d, 300, "first");
        // Runs the picker's modal loop from within the caller's initDialog. The user's double
        // click ends the picker, and on return the edit already holds the chosen name.
        BrowseFileName(session, d, 300, FilePicker::ScriptFile);
        edited = Text(d, 300);
        plat::endDialog(d, 1);
        return plat::LResult(1);
    });
    plat::killTimer(s->mainWindow, 7);
    g_user = nullptr;
    EXPECT_EQ(edited, "run.osp");
}

} // namespace
