#pragma once
// The host's users file: 92-byte records of first name, last name, password (kept hashed)
// and access level, in the order they were added, the whole file at most 712 records. Every
// change is written at once, the file never held open between operations.

#include "common/session.h"

#include <cstdint>
#include <string>
#include <vector>

inline constexpr size_t kUserNameBytes = 30;
inline constexpr size_t kMostUsers = 712; // 65,535 bytes of records

struct UserRecord {
    char firstName[kUserNameBytes];
    char lastName[kUserNameBytes];
    char password[kUserNameBytes];
    uint8_t accessLevel[2]; // 1 to 3, little-endian
};
static_assert(sizeof(UserRecord) == 92);

enum UserFileResult : int16_t {
    kUserDone = 0,
    kUsersFileUnavailable = 2, // the file cannot be read, created or written
    kUserNotFound = 4,
    kUserExists = 5,
    kUsersFileFull = 6, // 712 users already, or a file too large to be a users file
    kBadAccessLevel = 7,
};

// The users file the host settings name, in the script path.
std::string UsersFilePath(const Session* s);

// The text of a name or password field: up to its first NUL, at most its 30 bytes.
std::string FieldText(const char* field);
int16_t AccessLevelOf(const UserRecord& user);
// Letters a to z become A to Z; every other character stays.
std::string UpperCase(std::string text);

// The users of the file at path (none when it does not exist); a cut last record is left
// out. false when the file cannot be read or is too large to be a users file.
bool ReadUsers(const std::string& path, std::vector<UserRecord>& users);

UserFileResult AddUser(const std::string& path, const std::string& first, const std::string& last,
                       const std::string& password, int level);
// An empty password keeps the stored one.
UserFileResult ChangeUser(const std::string& path, const std::string& first, const std::string& last,
                          const std::string& password, int level);
UserFileResult DeleteUser(const std::string& path, const std::string& first, const std::string& last);
// The access level of the user with that name and password, 0 when there is none. A user
// whose password the file still holds in the clear has it hashed on a good login.
int CheckLogin(const std::string& path, const std::string& first, const std::string& last, const std::string& password);
