// The host script's functions: a user's level from the host's users file, the host's two
// directories and whether the system is open.

#include "script_session.h"

#include "host/users_file.h"

#include <cstdio>
#include <filesystem>

namespace {

// Gives each test a users file with one user, ann lee, at level 2.
class HostFunctions : public ScriptSession {
protected:
    void SetUp() override {
        // Comes first, since the lines below fill in the session.
        ScriptSession::SetUp();
        // The folder and the file name must both be set before UsersFilePath is asked for the
        // path.
        std::snprintf(s->pathScript, sizeof s->pathScript, "%s", std::getenv("OSTRA_HOME"));
        std::snprintf(s->hostSettings.usersFileName, sizeof s->hostSettings.usersFileName, "%s", "fn.hst");
        // Removes a file left by an earlier test, so AddUser starts without an existing ann lee.
        std::filesystem::remove(UsersFilePath(s));
        ASSERT_EQ(AddUser(UsersFilePath(s), "ann", "lee", "sesame", 2), kUserDone);
    }
    // Runs a script to its end and returns one variable as text, integers included.
    std::string run(const std::string& text, const std::string& variable) {
        auto runner = load(text);
        EXPECT_TRUE(runToEnd(*runner));
        return valueOf(*runner, variable);
    }
};

} // namespace

// Names and password match whatever their case, and the answer is the stored level. A wrong
// password, a missing last name or a name shaped like a path gives 0 and not a script fault.
TEST_F(HostFunctions, UserLevelChecksNameAndPassword) {
    const struct {
        const char* call;
        const char* level;
    } cases[] = {
        {"USERLEVEL(\"Ann\", \"Lee\", \"SESAME\")", "2"},
        {"USERLEVEL(\"ann\", \"lee\", \"sesam\")", "0"},
        {"USERLEVEL(\"ann\", \"\", \"sesame\")", "0"},
        {"USERLEVEL(\"../../etc\", \"passwd\", \"\")", "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(run(std::string("SET L = ") + c.call, "L"), c.level) << c.call;
}

TEST_F(HostFunctions, DirectoriesAndOpenSystemComeFromTheHostSettings) {
    // The paths all differ, so a mix-up of receive, send and upload shows in the result.
    std::snprintf(s->pathReceive, sizeof s->pathReceive, "%s", "/srv/receive");
    std::snprintf(s->pathSend, sizeof s->pathSend, "%s", "/srv/send");
    std::snprintf(s->hostSettings.uploadDirectory, sizeof s->hostSettings.uploadDirectory, "%s", "/srv/up");
    s->hostSettings.defaultDirectory[0] = '\0';
    s->hostSettings.openSystem = 1;
    EXPECT_EQ(run("SET D$ = HOSTDIR$(0)", "D$"), "/srv/receive") << "an empty directory stands for the receive path";
    EXPECT_EQ(run("SET U$ = HOSTDIR$(1)", "U$"), "/srv/up");
    EXPECT_EQ(run("SET O = OPENSYSTEM()", "O"), "1");
    // Uses outcome() because run() expects the script to finish, and an index other than 0 or 1 is
    // a fault.
    EXPECT_EQ(outcome("SET D$ = HOSTDIR$(2)"), "t.osp, line 1: Parameter Error");
}
