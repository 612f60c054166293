/*
 * Keeps user accounts in a file of fixed-size records and answers logins from it. An operation
 * loads the whole file, works on the records in memory and, if it changes them, writes everything
 * back through Store; nothing is cached between calls. Find hands out pointers into the loaded
 * vector, so they must be used before that vector changes size. Names and passwords are
 * upper-cased and cut to 29 characters both when stored by AddUser and when looked up, and the two
 * sides must stay alike or existing users stop matching.
 */
#include "host/users_file.h"

#include "host/password_hash.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Room for 712 records of 92 bytes, 65,504 in all, with 31 bytes over.
constexpr uintmax_t kMostBytes = 65535;

// The file's bytes; the records and a cut tail that is kept as it is when the file is
// written again.
struct UsersFile {
    std::vector<UserRecord> users;
    std::string tail;
};

bool Load(const std::string& path, UsersFile& file) {
    std::error_code error;
    // A file that does not exist is an empty list and counts as success, which lets AddUser create
    // it; only an error while looking makes this fail.
    if (!std::filesystem::exists(path, error)) return !error;
    // When the size cannot be read, file_size answers the largest uintmax_t, so that case is
    // refused here as well.
    if (!std::filesystem::is_regular_file(path, error) || std::filesystem::file_size(path, error) > kMostBytes)
        return false;
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return false;
    // The division rounds down: 200 bytes give 2 records, and the remaining 16 bytes become the
    // tail.
    const size_t count = bytes.size() / sizeof(UserRecord);
    file.users.resize(count);
    std::memcpy(file.users.data(), bytes.data(), count * sizeof(UserRecord));
    file.tail = bytes.substr(count * sizeof(UserRecord));
    return true;
}

// Writes the whole file anew beside the old one and puts it in its place, so a failed write
// leaves the old file. Passwords still in the clear are hashed first.
bool Store(const std::string& path, UsersFile& file) {
    // FieldText makes a copy, so the clear text being hashed does not share memory with the field
    // the hash is written to.
    for (UserRecord& user : file.users)
        if (!IsHashedPassword(user.password) && !HashPasswordInto(FieldText(user.password), user.password))
            return false;
    const std::string temporary = path + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file.users.data()),
                  std::streamsize(file.users.size() * sizeof(UserRecord)));
        out << file.tail;
        // Stream errors stick, so this one test also covers a failed open and both writes. The
        // enclosing block then closes the file before it is renamed.
        if (!out.flush()) {
            std::remove(temporary.c_str());
            return false;
        }
    }
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

// Zeroing the whole field first and copying at most 29 bytes leaves a closing NUL and no remains
// of an earlier, longer text.
void CopyField(char* field, const std::string& text) {
    std::memset(field, 0, kUserNameBytes);
    std::memcpy(field, text.data(), std::min(text.size(), kUserNameBytes - 1));
}

// The wanted names are cut as CopyField cuts them, so a 35-letter name still finds its 29-letter
// record. Stored names are compared as they stand. The first match wins, and null means there is
// none.
UserRecord* Find(UsersFile& file, const std::string& first, const std::string& last) {
    const std::string wantedFirst = UpperCase(first).substr(0, kUserNameBytes - 1);
    const std::string wantedLast = UpperCase(last).substr(0, kUserNameBytes - 1);
    for (UserRecord& user : file.users)
        if (FieldText(user.firstName) == wantedFirst && FieldText(user.lastName) == wantedLast) return &user;
    return nullptr;
}

bool ValidLevel(int level) { return level >= 1 && level <= 3; }

void SetLevel(UserRecord& user, int level) {
    user.accessLevel[0] = uint8_t(level);
    user.accessLevel[1] = uint8_t(level >> 8);
}

} // namespace

std::string UsersFilePath(const Session* s) { return std::string(s->pathScript) + "/" + s->hostSettings.usersFileName; }

std::string FieldText(const char* field) { return std::string(field, strnlen(field, kUserNameBytes)); }

int16_t AccessLevelOf(const UserRecord& user) { return int16_t(user.accessLevel[0] | (user.accessLevel[1] << 8)); }

std::string UpperCase(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return text;
}

// users is replaced only on success; after a failure it keeps what it held.
bool ReadUsers(const std::string& path, std::vector<UserRecord>& users) {
    UsersFile file;
    if (!Load(path, file)) return false;
    users = std::move(file.users);
    return true;
}

UserFileResult AddUser(const std::string& path, const std::string& first, const std::string& last,
                       const std::string& password, int level) {
    if (!ValidLevel(level)) return kBadAccessLevel;
    UsersFile file;
    if (!Load(path, file)) return kUsersFileUnavailable;
    // Looked up before the count is tested, so a name already present answers kUserExists even
    // when the file is full.
    if (Find(file, first, last)) return kUserExists;
    if (file.users.size() >= kMostUsers) return kUsersFileFull;
    UserRecord user{};
    CopyField(user.firstName, UpperCase(first));
    CopyField(user.lastName, UpperCase(last));
    if (!HashPasswordInto(UpperCase(password).substr(0, kUserNameBytes - 1), user.password))
        return kUsersFileUnavailable;
    SetLevel(user, level);
    file.users.push_back(user);
    return Store(path, file) ? kUserDone : kUsersFileUnavailable;
}

UserFileResult ChangeUser(const std::string& path, const std::string& first, const std::string& last,
                          const std::string& password, int level) {
    if (!ValidLevel(level)) return kBadAccessLevel;
    UsersFile file;
    if (!Load(path, file)) return kUsersFileUnavailable;
    UserRecord* user = Find(file, first, last);
    if (!user) return kUserNotFound;
    // The hash goes straight into the loaded record, but a failure returns before Store, so the
    // file keeps the old password and level.
    if (!password.empty() && !HashPasswordInto(UpperCase(password).substr(0, kUserNameBytes - 1), user->password))
        return kUsersFileUnavailable;
    SetLevel(*user, level);
    return Store(path, file) ? kUserDone : kUsersFileUnavailable;
}

UserFileResult DeleteUser(const std::string& path, const std::string& first, const std::string& last) {
    UsersFile file;
    if (!Load(path, file)) return kUsersFileUnavailable;
    UserRecord* user = Find(file, first, last);
    if (!user) return kUserNotFound;
    // The pointer's distance from the start of the vector is the record's index. Later records
    // move down one place, keeping their order, and user must not be used after this.
    file.users.erase(file.users.begin() + (user - file.users.data()));
    return Store(path, file) ? kUserDone : kUsersFileUnavailable;
}

int CheckLogin(const std::string& path, const std::string& first, const std::string& last,
               const std::string& password) {
    UsersFile file;
    if (!Load(path, file)) return 0;
    UserRecord* user = Find(file, first, last);
    const std::string typed = UpperCase(password).substr(0, kUserNameBytes - 1);
    if (!user || !PasswordMatches(typed, user->password)) return 0;
    const int level = AccessLevelOf(*user);
    // Store's result is ignored on purpose of the login: the level is returned even if the rewrite
    // fails, and the password is then still in the clear for the next good login to hash.
    if (!IsHashedPassword(user->password)) Store(path, file); // hashed now that it has been used
    return level;
}
