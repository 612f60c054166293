// The host's users file on disk: the records as the format gives them, passwords never in
// the clear, older files with plain passwords, and damaged or foreign files.

#include "host/users_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace {

namespace fs = std::filesystem;

// Drives AddUser, ChangeUser, DeleteUser, CheckLogin and ReadUsers against a real file and checks
// both their answers and the bytes left on disk. The fixture gives each test a path named after
// it; write() plants a ready-made file, bytes() reads the file raw, and users() reads it through
// ReadUsers. The offsets used throughout follow one 92-byte record: first name at 0, last name at
// 30, password field at 60, access level in the two bytes from 90.
class UsersFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // OSTRA_HOME must be set, because a null pointer cannot make a std::string.
        m_path = std::string(std::getenv("OSTRA_HOME")) + "/" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".hst";
        // remove_all also clears a directory, which the damaged-files test leaves at its path, and
        // a path that does not exist is no error.
        fs::remove_all(m_path);
    }
    std::string bytes() const {
        std::ifstream in(m_path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The temporary stream truncates the file and closes at the end of the statement, so the
    // contents are on disk before the next call reads them.
    void write(const std::string& contents) const { std::ofstream(m_path, std::ios::binary) << contents; }
    std::vector<UserRecord> users() const {
        std::vector<UserRecord> found;
        EXPECT_TRUE(ReadUsers(m_path, found));
        return found;
    }

    std::string m_path;
};

// A record as an older program wrote it: the password upper-cased, in the clear.
std::string plainRecord(const char* first, const char* last, const char* password, int level) {
    // Starting from 92 zero bytes pads every field. The copies below bring no terminator and check
    // no length, so a text over 30 bytes would run into the next field. Level 2 becomes the bytes
    // 02 00, since only byte 90 is set.
    std::string record(92, '\0');
    std::memcpy(&record[0], first, std::strlen(first));
    std::memcpy(&record[30], last, std::strlen(last));
    std::memcpy(&record[60], password, std::strlen(password));
    record[90] = char(level);
    return record;
}

} // namespace

TEST_F(UsersFileTest, AUserIsStoredUpperCasedWithItsPasswordHashed) {
    ASSERT_EQ(AddUser(m_path, "ann", "lee", "open sesame", 2), kUserDone);
    const std::string file = bytes();
    ASSERT_EQ(file.size(), 92u);
    // The explicit length 4 makes the zero byte after the name part of the comparison; without it
    // the literal would end at "ANN".
    EXPECT_EQ(file.substr(0, 4), std::string("ANN\0", 4));
    EXPECT_EQ(file.substr(30, 4), std::string("LEE\0", 4));
    EXPECT_EQ(file.substr(90, 2), std::string("\x02\x00", 2));
    EXPECT_EQ(file.find("OPEN SESAME"), std::string::npos);
    EXPECT_EQ(file.find("open sesame"), std::string::npos);
    EXPECT_EQ(file.find("SESAME"), std::string::npos);

    // CheckLogin answers the user's access level, and 0 when the login is refused.
    EXPECT_EQ(CheckLogin(m_path, "Ann", "LEE", "Open Sesame"), 2) << "names and passwords compare upper-cased";
    EXPECT_EQ(CheckLogin(m_path, "ann", "lee", "open sesam"), 0);
    EXPECT_EQ(CheckLogin(m_path, "ann", "lea", "open sesame"), 0);
    EXPECT_EQ(CheckLogin(m_path, "ann", "lee", ""), 0);
}

TEST_F(UsersFileTest, TwoAddsOfOnePasswordStoreDifferentSalts) {
    ASSERT_EQ(AddUser(m_path, "ann", "lee", "same", 1), kUserDone);
    ASSERT_EQ(AddUser(m_path, "bob", "lee", "same", 1), kUserDone);
    const std::string file = bytes();
    // The second record's password field starts at 92 + 60 = 152. Both users have the same
    // password, so equal fields would show that no salt went in.
    EXPECT_NE(file.substr(60, 30), file.substr(92 + 60, 30));
}

TEST_F(UsersFileTest, RefusalsLeaveTheFileAsItWas) {
    ASSERT_EQ(AddUser(m_path, "ann", "lee", "pw", 2), kUserDone);
    const std::string before = bytes();
    // The six calls run in order while the array is built, so the loop only compares answers.
    // Levels 0 and 4 lie just outside the accepted 1 to 3.
    const struct {
        const char* what;
        UserFileResult result;
        UserFileResult expected;
    } cases[] = {
        {"the same names in other letters", AddUser(m_path, "ANN", "Lee", "other", 1), kUserExists},
        {"level 0", AddUser(m_path, "bob", "ray", "pw", 0), kBadAccessLevel},
        {"level 4", AddUser(m_path, "bob", "ray", "pw", 4), kBadAccessLevel},
        {"change to level 4", ChangeUser(m_path, "ann", "lee", "", 4), kBadAccessLevel},
        {"change of nobody", ChangeUser(m_path, "bob", "ray", "pw", 1), kUserNotFound},
        {"delete of nobody", DeleteUser(m_path, "bob", "ray"), kUserNotFound},
    };
    for (const auto& c : cases) EXPECT_EQ(c.result, c.expected) << c.what;
    EXPECT_EQ(bytes(), before);
}

TEST_F(UsersFileTest, ChangeKeepsTheNamesAndPlaceAndDeleteKeepsTheOrder) {
    // The shared last name means bob can be found only by his first name, and as the middle record
    // he shows whether a change or delete disturbs a neighbour.
    for (const char* first : {"ann", "bob", "cy"}) ASSERT_EQ(AddUser(m_path, first, "lee", "pw", 1), kUserDone);
    ASSERT_EQ(ChangeUser(m_path, "bob", "lee", "new", 3), kUserDone);
    EXPECT_EQ(bytes().size(), 3 * 92u);
    EXPECT_EQ(CheckLogin(m_path, "bob", "lee", "new"), 3);
    EXPECT_EQ(CheckLogin(m_path, "bob", "lee", "pw"), 0);
    // The level is still replaced, from 3 to 2, when the password is empty.
    ASSERT_EQ(ChangeUser(m_path, "bob", "lee", "", 2), kUserDone);
    EXPECT_EQ(CheckLogin(m_path, "bob", "lee", "new"), 2) << "an empty password keeps the stored one";
    EXPECT_EQ(FieldText(users()[1].firstName), "BOB");

    ASSERT_EQ(DeleteUser(m_path, "bob", "lee"), kUserDone);
    const std::vector<UserRecord> left = users();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(FieldText(left[0].firstName), "ANN");
    EXPECT_EQ(FieldText(left[1].firstName), "CY");
    EXPECT_EQ(bytes().size(), 2 * 92u);
}

TEST_F(UsersFileTest, AFileOfThePlainLayoutLogsInAndKeepsNoPlainPasswordAfter) {
    write(plainRecord("ANN", "LEE", "SECRET", 2) + plainRecord("BOB", "RAY", "HUSH", 1));
    // The failed login has to come first: the successful one rewrites the file, and after that
    // there is no plain text left to compare.
    EXPECT_EQ(CheckLogin(m_path, "ann", "lee", "wrong"), 0);
    EXPECT_NE(bytes().find("SECRET"), std::string::npos) << "a failed login changes nothing";
    EXPECT_EQ(CheckLogin(m_path, "ann", "lee", "secret"), 2);
    const std::string after = bytes();
    EXPECT_EQ(after.find("SECRET"), std::string::npos);
    EXPECT_EQ(after.find("HUSH"), std::string::npos) << "a save hashes every plain password";
    EXPECT_EQ(after.size(), 2 * 92u);
    // These logins now run against the hashed fields, which shows that the conversion kept both
    // passwords usable, including that of bob, who had not logged in.
    EXPECT_EQ(CheckLogin(m_path, "ann", "lee", "secret"), 2);
    EXPECT_EQ(CheckLogin(m_path, "bob", "ray", "hush"), 1);
}

TEST_F(UsersFileTest, The713thUserIsRefused) {
    std::string full;
    // Distinct names U0, U1 and so on make sure the refusal below comes from the count and not
    // from a duplicate.
    for (size_t i = 0; i < kMostUsers; ++i) full += plainRecord(("U" + std::to_string(i)).c_str(), "X", "P", 1);
    write(full);
    EXPECT_EQ(users().size(), kMostUsers);
    EXPECT_EQ(AddUser(m_path, "one", "more", "pw", 1), kUsersFileFull);
    EXPECT_EQ(bytes(), full);
}

TEST_F(UsersFileTest, DamagedAndForeignFilesAreReadSafelyAndNeverMadeWorse) {
    // The fixed seed gives the same bytes on every run, and 920 bytes are exactly ten records of
    // 92.
    std::mt19937 random(7);
    std::string garbage(920, '\0');
    for (char& c : garbage) c = char(random());
    write(garbage);
    EXPECT_EQ(users().size(), 10u);
    EXPECT_EQ(CheckLogin(m_path, "ann", "lee", "pw"), 0);

    const std::string cut = plainRecord("ANN", "LEE", "PW", 1) + plainRecord("BOB", "RAY", "PW", 1).substr(0, 40);
    write(cut);
    EXPECT_EQ(users().size(), 1u) << "the cut record is left out";
    ASSERT_EQ(AddUser(m_path, "cy", "lee", "pw", 1), kUserDone);
    // The new record goes in at byte 92, before the tail, so the 40 cut bytes now start at 2 * 92
    // = 184.
    EXPECT_EQ(bytes().substr(2 * 92), cut.substr(92)) << "the cut bytes are kept, not overwritten";

    write(std::string(10 * 1024 * 1024, 'x'));
    std::vector<UserRecord> none;
    EXPECT_FALSE(ReadUsers(m_path, none));
    EXPECT_EQ(AddUser(m_path, "ann", "lee", "pw", 1), kUsersFileUnavailable);
    EXPECT_EQ(fs::file_size(m_path), 10u * 1024 * 1024);

    fs::remove(m_path);
    // A directory cannot be read as a users file; AddUser reports that, while CheckLogin answers 0
    // just as for a wrong password.
    fs::create_directory(m_path);
    EXPECT_EQ(AddUser(m_path, "ann", "lee", "pw", 1), kUsersFileUnavailable);
    EXPECT_EQ(CheckLogin(m_path, "ann", "lee", "pw"), 0);
}
