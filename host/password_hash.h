#pragma once
// The users file keeps no password in the clear: its 30-byte password field holds a marker,
// a random salt and an Argon2id hash of the upper-cased password. A field without the marker
// is a plain password, as older files hold them.

#include <cstddef>
#include <string>

inline constexpr size_t kPasswordFieldBytes = 30;

// Whether field (kPasswordFieldBytes) holds a hash rather than a plain password.
bool IsHashedPassword(const char* field);
// Writes the hash of password (already upper-cased) with a new salt into field; false when
// the hashing library cannot work (no memory).
bool HashPasswordInto(const std::string& password, char* field);
// Whether password (already upper-cased) is the one field holds, hashed or plain.
bool PasswordMatches(const std::string& password, const char* field);
