// The Directory, Add Record and Session dialogs driven through the queue in the running
// program: the entries listed, added, changed and deleted in the file record by record,
// refusals with their messages and the file left as it was, and the chosen entry put to use.

#include "app/command_numbers.h"
#include "common/session.h"
#include "modem/directory_file.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "platform/msgbox.h"
#include "platform/queue.h"
#include "platform/resources.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "tests/modem/dialog_watchdog.h"
#include "tests/support/dialog_user.h"
#include "tests/support/in_process_program.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using settingstest::ExpectErrorBox;
using settingstest::Press;
using settingstest::Then;

namespace {

namespace fs = std::filesystem;

// Drives the directory dialogs as a user would and checks the file they leave behind. A test
// writes TEST.DR1, queues its steps with Then() under the title of the dialog that should take
// them, and calls command(), which returns once the dialogs are closed. The steps note what the
// dialog shows in local variables, and the checks follow afterwards on those, on the session's
// current entry and on the file's records of 204 bytes each. Steps must be queued before
// command(), in the order the dialogs will need them.
constexpr unsigned kTitleList = 107, kNumberEdit = 108, kProtocolList = 61, kScriptEdit = 71, kPortButton = 135;
constexpr unsigned kTerminalButton = 131, kAddButton = 112, kChangeButton = 128, kDeleteButton = 78;
constexpr unsigned kDialButton = 10, kConfigureButton = 70;
// The same number as kTitleList, but in another dialog: control numbers count only within their
// own dialog.
constexpr unsigned kSessionTitle = 107;

// Fetches the text from the program's own string resources, so the tests name a message by its
// number and do not repeat its wording.
std::string Message(uint16_t id) {
    char text[200];
    plat::loadString(plat::kProgramInstance, id, text, sizeof text);
    return text;
}

// Read in binary so that files can be compared byte for byte. A file that does not exist reads as
// an empty string.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Text(plat::Hwnd dialog, unsigned id) {
    char text[128] = {};
    plat::getDlgItemText(dialog, id, text, sizeof text);
    return text;
}

// Returns the titles in list order, which is not the order of the records in the file.
std::vector<std::string> Titles(plat::Hwnd dialog) {
    std::vector<std::string> titles;
    const int count = int(plat::sendDlgItemMessage(dialog, kTitleList, plat::cb::getCount, 0, 0));
    for (int i = 0; i < count; ++i) {
        char title[32] = {};
        plat::sendDlgItemMessage(dialog, kTitleList, plat::cb::getLbText, plat::WParam(i), plat::LParam(title));
        titles.push_back(title);
    }
    return titles;
}

bool Enabled(plat::Hwnd dialog, unsigned id) { return plat::isWindowEnabled(plat::getDlgItem(dialog, id)); }

void ChooseTitle(plat::Hwnd dialog, const char* title) {
    // Starting at -1 makes the search cover the list from its first item.
    const plat::LResult at =
        plat::sendDlgItemMessage(dialog, kTitleList, plat::cb::findStringExact, plat::WParam(-1), plat::LParam(title));
    plat::sendDlgItemMessage(dialog, kTitleList, plat::cb::setCurSel, plat::WParam(at), 0);
    // The selection change is sent by hand, as a user's pick would send it, so that the dialog
    // loads the chosen entry into its other fields. The control number travels in wParam and the
    // notification in the high word of lParam.
    plat::sendMessage(dialog, plat::wm::command, kTitleList, plat::LParam(plat::makeLong(0, plat::cbn::selChange)));
}

// Fills a record with settings the tests can recognise later: portIndex 1, SpeedCode 8 and
// dataBits 2 are shown as "COM2:14400,N,8,1", terminalType 1 with outboundCrLf as "VT100,CrLf".
// Fields not set here stay zero. The title and number must fit their fields, since they are copied
// without a length check.
DirectoryRecord Entry(const char* title, const char* number, int16_t protocol) {
    DirectoryRecord r{};
    std::strcpy(r.entry.title, title);
    std::strcpy(r.entry.phoneNumber, number);
    r.entry.protocol = protocol;
    r.port.portIndex = 1;
    r.port.SpeedCode = 8;
    r.port.dataBits = 2;
    r.terminal.terminalType = 1;
    r.terminal.outboundCrLf = 1;
    r.terminal.bufferLines = 500;
    r.terminal.screenRows = 24;
    r.terminal.screenColumns = 80;
    std::strcpy(r.terminal.fontName, "Terminal");
    return r;
}

// Gives each test a program of its own and an empty directory folder. No TEST.DR1 exists until a
// test calls write() or makes the file itself.
class DirectoryDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_program.started());
        s = m_program.session();
        m_dir = std::string(plat::programDirectory()) + "/directory-test";
        // Clears what an interrupted run may have left, so that a test starts without old records.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        std::snprintf(s->pathDirectory, sizeof s->pathDirectory, "%s", m_dir.c_str());
        std::snprintf(s->pathScript, sizeof s->pathScript, "%s", m_dir.c_str());
        std::strcpy(s->directoryFileName, "TEST.DR1");
        // With an empty title there is no current entry to look up, so the Directory dialog opens
        // without asking whether to add or update one.
        std::memset(&s->currentEntry, 0, sizeof s->currentEntry);
        m_path = m_dir + "/TEST.DR1";
    }
    void TearDown() override {
        plat::harness::answerNextMessageBox(0);
        // Steps hold references to a test's local variables, so none may survive into the next
        // test.
        settingstest::Steps().clear();
        fs::remove_all(m_dir);
    }
    // Replaces the whole file; the record at index n begins at byte 204 * n.
    void write(const std::vector<DirectoryRecord>& records) {
        std::ofstream out(m_path, std::ios::binary | std::ios::trunc);
        for (const DirectoryRecord& r : records) {
            const DirectoryRecordBytes bytes = WriteDirectoryRecord(r);
            out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        }
    }
    // Counts records from 0. A failed read is reported, but the test goes on.
    DirectoryRecord record(int n) {
        DirectoryRecord r{};
        EXPECT_TRUE(ReadRecord(m_path, n, r));
        return r;
    }
    void command(uint16_t c) {
        // The watch ends the dialogs if an expected step never comes, since sendMessage would
        // otherwise not return. Stop() also drops any message box answer still waiting, so an
        // answer must be set anew before each command().
        dialogwatch::Watch();
        plat::sendMessage(s->mainWindow, plat::wm::command, c, 0);
        dialogwatch::Stop();
    }

    InProcessProgram m_program;
    // Borrowed from m_program; null until SetUp has seen the program start.
    Session* s = nullptr;
    std::string m_dir, m_path;
};

} // namespace

TEST_F(DirectoryDialogTest, ListsTheEntriesAndShowsTheChosenOne) {
    // The empty record in the middle stands for a deleted entry and must not be listed. Zeta comes
    // first in the file, so the expected order shows that the list is sorted by title.
    write({Entry("Zeta Board", "555-0199", 7), DirectoryRecord{}, Entry("Alpha Line", "host.example:23", 8)});
    std::vector<std::string> titles;
    std::string number, port, terminal, script;
    // Each flag starts as the opposite of what is expected, so a step that never ran fails the
    // test.
    bool deleteOn = false, changeOn = true, configureOn = false;
    Then("Directory...", [&](plat::Hwnd d) {
        titles = Titles(d);
        ChooseTitle(d, "Zeta Board");
        number = Text(d, kNumberEdit);
        port = Text(d, kPortButton);
        terminal = Text(d, kTerminalButton);
        deleteOn = Enabled(d, kDeleteButton);
        // Choosing an entry edits nothing, so there is no change to store yet.
        changeOn = Enabled(d, kChangeButton);
        configureOn = Enabled(d, kConfigureButton);
        Press(d, plat::id::cancel);
    });
    command(cmd::directory);
    EXPECT_EQ(titles, (std::vector<std::string>{"Alpha Line", "Zeta Board"}));
    EXPECT_EQ(number, "555-0199");
    EXPECT_EQ(port, "COM2:14400,N,8,1");
    EXPECT_EQ(terminal, "VT100,CrLf");
    EXPECT_TRUE(deleteOn);
    EXPECT_FALSE(changeOn);
    EXPECT_TRUE(configureOn); // ZModem has options
    EXPECT_STREQ(s->currentEntry.title, "") << "Cancel changes nothing";
}

// OK takes over the entry with its port and terminal settings and puts its title in the main
// window's caption. The Dial button does the same for the entry and also posts the Dial command.
TEST_F(DirectoryDialogTest, OkPutsTheChosenEntryToUseAndDialPostsTheDial) {
    write({Entry("Alpha Line", "host.example:23", 4), Entry("Beta Line", "555-0100", 7)});
    Then("Directory...", [&](plat::Hwnd d) {
        ChooseTitle(d, "Beta Line");
        Press(d, plat::id::ok);
    });
    command(cmd::directory);
    EXPECT_STREQ(s->currentEntry.title, "Beta Line");
    EXPECT_STREQ(s->currentEntry.phoneNumber, "555-0100");
    EXPECT_EQ(s->currentEntry.protocol, 7);
    EXPECT_EQ(s->portSettings.portIndex, 1);
    EXPECT_EQ(s->portSettings.SpeedCode, 8);
    EXPECT_EQ(s->terminalSettings.terminalType, 1);
    char title[64] = {};
    plat::getWindowText(s->mainWindow, title, sizeof title);
    EXPECT_STREQ(title, "Ostrapine - [Beta Line]");

    bool dialOn = false;
    // Beta Line is now the current entry and agrees with its record, so the dialog opens without a
    // question.
    Then("Directory...", [&](plat::Hwnd d) {
        dialOn = Enabled(d, kDialButton);
        ChooseTitle(d, "Alpha Line");
        Press(d, kDialButton);
    });
    command(cmd::directory);
    EXPECT_TRUE(dialOn);
    EXPECT_STREQ(s->currentEntry.title, "Alpha Line");
    // The posted Dial is taken out of the queue, so no dial runs here.
    plat::Message msg;
    bool dialPosted = false;
    // The limit of 1000 ends the loop even if messages keep coming. Those other than the Dial are
    // dispatched as usual.
    for (int i = 0; i < 1000 && !dialPosted && plat::peekMessage(msg, plat::PeekMode::Remove); ++i) {
        if (msg.message == plat::wm::command && msg.wParam == cmd::dial)
            dialPosted = true;
        else
            plat::dispatchMessage(msg);
    }
    EXPECT_TRUE(dialPosted);
}

TEST_F(DirectoryDialogTest, AddChangeAndDeleteWriteTheFileRecordByRecord) {
    write({Entry("Alpha Line", "host.example:23", 4)});
    std::vector<std::string> afterAdd, afterDelete;
    bool changeAfterEdit = false, deleteAfterDelete = true;
    // Add opens a second dialog over this one. Once that has closed, the next "Directory..." step
    // carries on in the same first dialog.
    Then("Directory...", [&](plat::Hwnd d) { Press(d, kAddButton); });
    Then("Add Record...", [&](plat::Hwnd t) {
        plat::setDlgItemText(t, 107, "Second Board");
        Press(t, plat::id::ok);
    });
    Then("Directory...", [&](plat::Hwnd d) {
        afterAdd = Titles(d);
        plat::setDlgItemText(d, kNumberEdit, "555-0142");
        plat::setDlgItemText(d, kScriptEdit, "LOGON");
        changeAfterEdit = Enabled(d, kChangeButton);
        // Change writes the edited fields to the file; OK then makes the entry the current one.
        Press(d, kChangeButton);
        Press(d, plat::id::ok);
    });
    command(cmd::directory);
    EXPECT_EQ(afterAdd, (std::vector<std::string>{"Alpha Line", "Second Board"}));
    EXPECT_TRUE(changeAfterEdit);
    // Two records of 204 bytes.
    ASSERT_EQ(fs::file_size(m_path), 408u);
    DirectoryRecord second = record(1);
    EXPECT_STREQ(second.entry.title, "Second Board");
    EXPECT_STREQ(second.entry.phoneNumber, "555-0142");
    EXPECT_STREQ(second.entry.logonScript, "LOGON.OSP") << "a bare name gets its extension, unchecked";
    // Only a title was typed for the new record. Its other settings come from Alpha Line, the
    // entry shown when Add was pressed: protocol 4 and SpeedCode 8.
    EXPECT_EQ(second.entry.protocol, 4) << "the new record keeps the shown entry's protocol";
    EXPECT_EQ(second.port.SpeedCode, 8);
    EXPECT_STREQ(s->currentEntry.title, "Second Board");

    // Deleting both leaves free records and an empty list; a new entry reuses record 0.
    Then("Directory...", [&](plat::Hwnd d) {
        plat::sendMessage(d, plat::wm::command, kDeleteButton, 0);
        // After the first deletion the remaining entry is the one shown, so the second press
        // deletes that.
        plat::sendMessage(d, plat::wm::command, kDeleteButton, 0);
        afterDelete = Titles(d);
        deleteAfterDelete = Enabled(d, kDeleteButton);
        Press(d, kAddButton);
    });
    Then("Add Record...", [&](plat::Hwnd t) {
        plat::setDlgItemText(t, 107, "Third");
        Press(t, plat::id::ok);
    });
    Then("Directory...", [&](plat::Hwnd d) { Press(d, plat::id::ok); });
    command(cmd::directory);
    EXPECT_TRUE(afterDelete.empty());
    EXPECT_FALSE(deleteAfterDelete);
    // Deleting blanks a record where it lies, so the file keeps both places. "Third" then takes
    // the first free one, record 0, and record 1 stays empty.
    EXPECT_EQ(fs::file_size(m_path), 408u) << "records are never moved or compacted";
    EXPECT_STREQ(record(0).entry.title, "Third");
    EXPECT_STREQ(record(1).entry.title, "");
}

// One bad input and the number of the message it must bring. A title goes through Add Record; with
// a null title the number and script are typed into the Directory dialog and stored with Change,
// so both must then be set.
struct Refusal {
    const char* name;
    const char* title; // typed into Add Record, or nullptr to use Change with the fields below
    const char* number;
    const char* script;
    uint16_t message;
};

// The lengths lie just past the limits: 27 characters for a title, 26 for a number. An empty title
// and one already in the file share message 5028. A script named with another extension must
// exist, whereas a bare name is not looked up.
const Refusal kRefusals[] = {
    {"title one character too long", "A title of 27 characters...", nullptr, nullptr, 5014},
    {"title with a tilde", "Bad~Title", nullptr, nullptr, 5014},
    {"title with a star", "Bad*Title", nullptr, nullptr, 5014},
    {"title that exists", "Alpha Line", nullptr, nullptr, 5028},
    {"empty title", "", nullptr, nullptr, 5028},
    {"number one character too long", nullptr, "12345678901234567890123456", "", 5012},
    {"number with a tilde", nullptr, "555~0100", "", 5012},
    {"script with another extension that is missing", nullptr, "555", "LOGON.TXT", 5008},
    {"script name too long", nullptr, "555", "ALONGNAME.OSPX", 5024},
};

TEST_F(DirectoryDialogTest, BadFieldsAreRefusedWithTheirMessagesAndTheFileStaysAsItWas) {
    write({Entry("Alpha Line", "host.example:23", 4)});
    const std::string before = ReadAll(m_path);
    // The cases share one file and one program, so whatever a refusal left behind would also show
    // up in the cases after it.
    for (const Refusal& r : kRefusals) {
        SCOPED_TRACE(r.name);
        std::string shown;
        std::vector<std::string> titles;
        // The steps refer to the loop's variables, which is sound because command() runs them
        // before the iteration ends.
        Then("Directory...", [&](plat::Hwnd d) {
            if (r.title) {
                Press(d, kAddButton);
            } else {
                plat::setDlgItemText(d, kNumberEdit, r.number);
                plat::setDlgItemText(d, kScriptEdit, r.script);
                Press(d, kChangeButton);
            }
        });
        if (r.title)
            Then("Add Record...", [&](plat::Hwnd t) {
                plat::setDlgItemText(t, 107, r.title);
                Press(t, plat::id::ok);
            });
        ExpectErrorBox(shown);
        // A refused title leaves Add Record open for another try, so it has to be cancelled before
        // the Directory dialog can take its next step.
        if (r.title) Then("Add Record...", [&](plat::Hwnd t) { Press(t, plat::id::cancel); });
        Then("Directory...", [&](plat::Hwnd d) {
            titles = Titles(d);
            Press(d, plat::id::cancel);
        });
        command(cmd::directory);
        EXPECT_EQ(shown, Message(r.message));
        EXPECT_EQ(titles, std::vector<std::string>{"Alpha Line"});
        EXPECT_EQ(ReadAll(m_path), before);
    }
}

// The title itself is good, so Add Record accepts it and closes; the missing script is found only
// when the record is to be stored. The title must then be gone from the list again, or it would
// stand there with no record behind it.
TEST_F(DirectoryDialogTest, AFailedAddLeavesNoTitleWithoutARecord) {
    write({Entry("Alpha Line", "host.example:23", 4)});
    std::string shown;
    std::vector<std::string> titles;
    Then("Directory...", [&](plat::Hwnd d) {
        plat::setDlgItemText(d, kScriptEdit, "MISSING.TXT");
        Press(d, kAddButton);
    });
    Then("Add Record...", [&](plat::Hwnd t) {
        plat::setDlgItemText(t, 107, "Beta");
        Press(t, plat::id::ok);
    });
    ExpectErrorBox(shown);
    Then("Directory...", [&](plat::Hwnd d) {
        titles = Titles(d);
        // The bad script name is still in its field and would make Change fail as well.
        plat::setDlgItemText(d, kScriptEdit, "");
        Press(d, kChangeButton); // stores over Alpha Line, the entry shown
        Press(d, plat::id::ok);
    });
    command(cmd::directory);
    EXPECT_EQ(shown, Message(5008));
    EXPECT_EQ(titles, std::vector<std::string>{"Alpha Line"});
    // One record's length: Change wrote over record 0 and nothing was appended.
    EXPECT_EQ(fs::file_size(m_path), 204u);
    EXPECT_STREQ(record(0).entry.title, "Alpha Line");
}

// Opens the dialog with a current entry that disagrees with the file, first by a title the file
// lacks, then by a known title with another number. Either case brings its own question, and only
// "Yes" may write.
TEST_F(DirectoryDialogTest, TheCurrentEntryIsAddedOrUpdatedOnlyWhenTheUserSaysSo) {
    write({Entry("Alpha Line", "host.example:23", 4)});
    const std::string before = ReadAll(m_path);
    // Not in the file: "No" leaves the file alone and shows its first entry.
    std::strcpy(s->currentEntry.title, "Elsewhere");
    std::strcpy(s->currentEntry.phoneNumber, "555-0111");
    // The question comes up before the dialog's first step, so its answer has to be in place
    // before command().
    plat::harness::answerNextMessageBox(plat::id::no);
    std::string shownNumber;
    Then("Directory...", [&](plat::Hwnd d) {
        shownNumber = Text(d, kNumberEdit);
        Press(d, plat::id::cancel);
    });
    command(cmd::directory);
    EXPECT_STREQ(plat::harness::lastMessageBoxCaption(), "Record Not Found");
    EXPECT_STREQ(plat::harness::lastMessageBoxText(), "Elsewhere does not exist.  Add record to file?");
    EXPECT_EQ(shownNumber, "host.example:23");
    EXPECT_EQ(ReadAll(m_path), before);

    // In the file with other settings: "No" keeps the stored record.
    std::strcpy(s->currentEntry.title, "Alpha Line");
    // The answer given above was for one command() only, so it is set again.
    plat::harness::answerNextMessageBox(plat::id::no);
    Then("Directory...", [&](plat::Hwnd d) {
        shownNumber = Text(d, kNumberEdit);
        Press(d, plat::id::cancel);
    });
    command(cmd::directory);
    EXPECT_STREQ(plat::harness::lastMessageBoxCaption(), "Record Changed");
    EXPECT_EQ(shownNumber, "host.example:23");
    EXPECT_EQ(ReadAll(m_path), before);

    // "Yes" adds the current entry as a record of its own.
    std::strcpy(s->currentEntry.title, "Elsewhere");
    plat::harness::answerNextMessageBox(plat::id::yes);
    Then("Directory...", [&](plat::Hwnd d) { Press(d, plat::id::cancel); });
    command(cmd::directory);
    EXPECT_EQ(fs::file_size(m_path), 408u);
    EXPECT_STREQ(record(1).entry.title, "Elsewhere");
    EXPECT_STREQ(record(1).entry.phoneNumber, "555-0111");
    // The new record is appended and the first 204 bytes stay as they were.
    EXPECT_EQ(ReadAll(m_path).substr(0, 204), before);
}

// A file that is not a directory must not be overwritten. Its text is 1220 bytes long, five times
// 204 with 200 over, so it does not even end where a record would.
TEST_F(DirectoryDialogTest, AForeignFileIsListedEmptyAndKeptWhenAnEntryIsAdded) {
    std::string foreign;
    for (int i = 0; i < 30; ++i) foreign += "Not a directory, line " + std::to_string(i) + " of a text file.\n";
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // dialog opens the file.
    std::ofstream(m_path, std::ios::binary) << foreign;
    // Starts with a dummy title, so an empty list at the end proves that the step ran.
    std::vector<std::string> titles{"x"};
    Then("Directory...", [&](plat::Hwnd d) {
        titles = Titles(d);
        Press(d, kAddButton);
    });
    Then("Add Record...", [&](plat::Hwnd t) {
        plat::setDlgItemText(t, 107, "Mine");
        Press(t, plat::id::ok);
    });
    Then("Directory...", [&](plat::Hwnd d) { Press(d, plat::id::ok); });
    command(cmd::directory);
    EXPECT_TRUE(titles.empty());
    const std::string after = ReadAll(m_path);
    EXPECT_EQ(after.substr(0, foreign.size()), foreign);
    EXPECT_STREQ(s->currentEntry.title, "Mine");
}

// The Session dialog changes only the current entry, yet it looks into the directory file to
// refuse a title that belongs to another record.
TEST_F(DirectoryDialogTest, SessionDialogEditsTheCurrentEntryAndRefusesWhatCannotBeStored) {
    write({Entry("Alpha Line", "host.example:23", 4)});
    const std::string before = ReadAll(m_path);
    std::strcpy(s->currentEntry.title, "Mine");
    struct Case {
        const char* name;
        const char* title;
        const char* number;
        uint16_t message; // 0: accepted
    };
    // The accepted case has to come last: it renames the entry, while the refused ones expect the
    // title still to be "Mine".
    const Case cases[] = {
        {"another record's title", "Alpha Line", "1", 5028},
        {"title too long", "A title of 27 characters...", "1", 5014},
        {"number too long", "Mine", "12345678901234567890123456", 5012},
        {"accepted", "Renamed", "host.example:2323", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string shown;
        Then("Session...", [&](plat::Hwnd d) {
            plat::setDlgItemText(d, kSessionTitle, c.title);
            plat::setDlgItemText(d, kNumberEdit, c.number);
            // The position in the list is the protocol number itself, so item 8 is stored as
            // protocol 8.
            plat::sendDlgItemMessage(d, kProtocolList, plat::lb::setCurSel, 8, 0);
            Press(d, plat::id::ok);
        });
        // A refusal shows its message and leaves the dialog open, which takes two more steps. An
        // accepted entry closes it at once, and steps queued for it would be left over.
        if (c.message) {
            ExpectErrorBox(shown);
            Then("Session...", [&](plat::Hwnd d) { Press(d, plat::id::cancel); });
        }
        command(cmd::sessionSettings);
        // For the accepted case nothing fills the text, so it must still be empty.
        EXPECT_EQ(shown, c.message ? Message(c.message) : "");
        EXPECT_STREQ(s->currentEntry.title, c.message ? "Mine" : "Renamed");
    }
    EXPECT_STREQ(s->currentEntry.phoneNumber, "host.example:2323");
    EXPECT_EQ(s->currentEntry.protocol, 8);
    EXPECT_EQ(ReadAll(m_path), before) << "the directory file is not touched";

    // Without a directory file none is made.
    fs::remove(m_path);
    Then("Session...", [&](plat::Hwnd d) {
        plat::setDlgItemText(d, kSessionTitle, "Another");
        Press(d, plat::id::ok);
    });
    command(cmd::sessionSettings);
    EXPECT_STREQ(s->currentEntry.title, "Another");
    // With no file there is no other title to clash with; the new title is accepted and the dialog
    // does not create the file.
    EXPECT_FALSE(fs::exists(m_path));
}
