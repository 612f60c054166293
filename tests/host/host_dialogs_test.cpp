// Host Mode Settings, Browse User File and Add User in the running program, driven through
// the queue as a user would.

#include "host/users_file.h"

#include "common/session.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "platform/resources.h"
#include "platform/window.h"
#include "tests/support/dialog_user.h"
#include "tests/support/in_process_program.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

using settingstest::Press;
using settingstest::Then;

namespace {

constexpr uint16_t kHostSettings = 1552;
// Control numbers of the dialogs, which must match their templates.
constexpr unsigned kUsersFileField = 230, kUploadField = 239, kUserMaintenance = 237;
constexpr unsigned kUsersList = 231, kAdd = 112, kChange = 128, kDelete = 78;
constexpr unsigned kFirstName = 232, kLastName = 233, kPassword = 234, kAccessLevel = 235;

// Fetches the expected wording from the program's own strings, so the tests name a message by
// number and survive a change of its text.
std::string Message(uint16_t id) {
    char text[200];
    plat::loadString(plat::kProgramInstance, id, text, sizeof text);
    return text;
}

std::vector<std::string> ListLines(plat::Hwnd browse) {
    std::vector<std::string> lines;
    const auto count = plat::sendDlgItemMessage(browse, kUsersList, plat::lb::getCount, 0, 0);
    for (int i = 0; i < count; ++i) {
        char line[100] = {};
        plat::sendDlgItemMessage(browse, kUsersList, plat::lb::getText, plat::WParam(i), plat::LParam(line));
        lines.push_back(line);
    }
    return lines;
}

void TypeUser(plat::Hwnd d, const char* first, const char* last, const char* password, const char* level) {
    // Each text is followed by a change notice, with the control in wParam and the code in the
    // high half of lParam, so the dialog reacts as it does to typing.
    for (auto [id, text] :
         {std::pair{kFirstName, first}, {kLastName, last}, {kPassword, password}, {kAccessLevel, level}}) {
        plat::setDlgItemText(d, id, text);
        plat::sendMessage(d, plat::wm::command, id, plat::LParam(plat::makeLong(0, plat::en::change)));
    }
}

class HostDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_program.started());
        s = m_program.session();
        // The users file is looked for in pathScript under the name from the host settings.
        // m_usersFile joins the same two parts, so all three must be changed together.
        std::snprintf(s->pathScript, sizeof s->pathScript, "%s", plat::programDirectory());
        std::snprintf(s->hostSettings.usersFileName, sizeof s->hostSettings.usersFileName, "%s", "dialogs.hst");
        m_usersFile = std::string(s->pathScript) + "/dialogs.hst";
        // The file would outlast a test, so each one begins without any users.
        std::filesystem::remove(m_usersFile);
    }
    // Host Mode Settings, then User Maintenance, then steps inside Browse User File.
    void Browse(std::function<void(plat::Hwnd)> inBrowse) {
        // Posted, not sent, so that this step returns before User Maintenance opens the next modal
        // dialog.
        Then("Host Mode Settings", [](plat::Hwnd d) { plat::postMessage(d, plat::wm::command, kUserMaintenance, 0); });
        Then("Browse User File...", std::move(inBrowse));
    }
    // Call this last: it adds the Cancel that closes the settings and only then opens them. The
    // send returns once the dialogs are closed, so results can be checked right after it.
    void EndSettings() {
        Then("Host Mode Settings", [](plat::Hwnd d) { Press(d, plat::id::cancel); });
        plat::sendMessage(s->mainWindow, plat::wm::command, kHostSettings, 0);
    }

    InProcessProgram m_program;
    // Borrowed from m_program, which owns the session.
    Session* s = nullptr;
    std::string m_usersFile;
};

} // namespace

TEST_F(HostDialogs, AUserAddedThroughTheDialogsIsListedAndLogsIn) {
    // Each flag starts as the opposite of what is expected, so a step that never ran makes the
    // test fail.
    bool okAtFirst = true, okWithoutPassword = true, okWhenFilled = false;
    std::vector<std::string> lines;
    Browse([](plat::Hwnd b) { plat::postMessage(b, plat::wm::command, kAdd, 0); });
    Then("Add User...", [&](plat::Hwnd d) {
        okAtFirst = plat::isWindowEnabled(plat::getDlgItem(d, plat::id::ok));
        TypeUser(d, "ann", "lee", "", "2");
        okWithoutPassword = plat::isWindowEnabled(plat::getDlgItem(d, plat::id::ok));
        TypeUser(d, "ann", "lee", "sesame", "2");
        okWhenFilled = plat::isWindowEnabled(plat::getDlgItem(d, plat::id::ok));
        Press(d, plat::id::ok);
    });
    // Closing Add User leads back to the browse window, where the list must already show the new
    // user.
    Then("Browse User File...", [&](plat::Hwnd b) {
        lines = ListLines(b);
        Press(b, plat::id::ok);
    });
    EndSettings();
    EXPECT_FALSE(okAtFirst);
    EXPECT_FALSE(okWithoutPassword) << "a new user needs a password";
    EXPECT_TRUE(okWhenFilled);
    // A line reads last name, first name, level, with the names in capitals.
    EXPECT_EQ(lines, std::vector<std::string>{"LEE, ANN, 2"});
    // A successful login returns the user's access level. The password was typed as sesame, so
    // letter case does not matter.
    EXPECT_EQ(CheckLogin(m_usersFile, "ANN", "LEE", "SESAME"), 2);
}

TEST_F(HostDialogs, RefusedUsersKeepTheDialogOpenWithTheReason) {
    // Written straight to the file, so that the first case below meets an existing user whose name
    // differs only in case.
    ASSERT_EQ(AddUser(m_usersFile, "ann", "lee", "pw", 1), kUserDone);
    const struct {
        const char* level;
        const char* first;
        uint16_t message;
    } cases[] = {{"2", "ANN", 5028}, {"0", "bob", 5044}, {"4", "bob", 5044}};
    // Levels 0 and 4 lie just outside the levels 1 to 3 that these tests store successfully.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        std::string shown;
        Browse([](plat::Hwnd b) { plat::postMessage(b, plat::wm::command, kAdd, 0); });
        Then("Add User...", [&](plat::Hwnd d) {
            TypeUser(d, c.first, "lee", "pw", c.level);
            Press(d, plat::id::ok);
        });
        // shown is filled later, when the error box appears during EndSettings, so it has to live
        // until then.
        settingstest::ExpectErrorBox(shown);
        // This second step can only be taken if the refusal left Add User open.
        Then("Add User...", [](plat::Hwnd d) { Press(d, plat::id::cancel); });
        Then("Browse User File...", [](plat::Hwnd b) { Press(b, plat::id::ok); });
        EndSettings();
        EXPECT_EQ(shown, Message(c.message));
    }
    std::vector<UserRecord> users;
    ASSERT_TRUE(ReadUsers(m_usersFile, users));
    // The one user is ann from the start of the test; none of the refused entries reached the
    // file.
    EXPECT_EQ(users.size(), 1u);
}

TEST_F(HostDialogs, ChangeAndDeleteActOnTheSelectedLine) {
    for (const char* first : {"ann", "bob", "cy"}) ASSERT_EQ(AddUser(m_usersFile, first, "lee", "pw", 1), kUserDone);
    std::vector<std::string> afterChange, afterDelete;
    bool namesLocked = false;
    Browse([](plat::Hwnd b) {
        // Lines count from 0 and follow the order in which the users were added, so 1 is bob.
        plat::sendDlgItemMessage(b, kUsersList, plat::lb::setCurSel, 1, 0);
        plat::postMessage(b, plat::wm::command, kChange, 0);
    });
    // Changing a user goes through the same dialog as adding one, under the same title.
    Then("Add User...", [&](plat::Hwnd d) {
        namesLocked = !plat::isWindowEnabled(plat::getDlgItem(d, kFirstName));
        TypeUser(d, "BOB", "LEE", "", "3");
        Press(d, plat::id::ok);
    });
    Then("Browse User File...", [&](plat::Hwnd b) {
        afterChange = ListLines(b);
        plat::sendDlgItemMessage(b, kUsersList, plat::lb::setCurSel, 0, 0);
        // Sent, not posted, so the deletion is finished when the list is read again on the next
        // line.
        plat::sendMessage(b, plat::wm::command, kDelete, 0);
        afterDelete = ListLines(b);
        Press(b, plat::id::ok);
    });
    EndSettings();
    EXPECT_TRUE(namesLocked);
    EXPECT_EQ(afterChange, (std::vector<std::string>{"LEE, ANN, 1", "LEE, BOB, 3", "LEE, CY, 1"}));
    EXPECT_EQ(afterDelete, (std::vector<std::string>{"LEE, BOB, 3", "LEE, CY, 1"}));
    EXPECT_EQ(CheckLogin(m_usersFile, "bob", "lee", "pw"), 3) << "an empty password keeps the stored one";
}

TEST_F(HostDialogs, SettingsRefuseABadPathOrUsersFileAndKeepAGoodOne) {
    const std::string upload = std::string(plat::programDirectory()) + "/uploads";
    // Created first, so that the upload path accepted below is absolute and names a real
    // directory.
    std::filesystem::create_directories(upload);
    const struct {
        unsigned field;
        std::string text;
        uint16_t message;
    } refusals[] = {{kUploadField, "relative/dir", 5010},
                    {kUsersFileField, "USERS.HST", 5036},
                    {kUsersFileField, "ninechars", 5036}};
    // Every refusal leaves the settings open, and the Cancel step in EndSettings then closes them.
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.text);
        std::string shown;
        Then("Host Mode Settings", [&](plat::Hwnd d) {
            plat::setDlgItemText(d, r.field, r.text.c_str());
            Press(d, plat::id::ok);
        });
        settingstest::ExpectErrorBox(shown);
        EndSettings();
        EXPECT_EQ(shown, Message(r.message));
    }
    Then("Host Mode Settings", [&](plat::Hwnd d) {
        plat::setDlgItemText(d, kUploadField, upload.c_str());
        // The field takes the bare name: users is accepted and stored as users.hst, while
        // USERS.HST was refused above.
        plat::setDlgItemText(d, kUsersFileField, "users");
        // Ticking control 236 is what sets openSystem to 1.
        plat::checkDlgButton(d, 236, 1);
        Press(d, plat::id::ok);
    });
    // OK closes the dialog this time, so the command is sent directly: the Cancel step of
    // EndSettings would find no settings dialog to act on.
    plat::sendMessage(s->mainWindow, plat::wm::command, kHostSettings, 0);
    EXPECT_STREQ(s->hostSettings.usersFileName, "users.hst");
    EXPECT_STREQ(s->hostSettings.uploadDirectory, upload.c_str());
    EXPECT_EQ(s->hostSettings.openSystem, 1);
}
