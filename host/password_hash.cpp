#include "host/password_hash.h"

#include <sodium.h>

#include <cstring>

namespace {

// The field: the marker, 12 bytes of salt, the 16-byte hash, and a NUL, so that a reader
// that takes the field as text sees no password.
constexpr unsigned char kMarker = 0x01;
constexpr size_t kSaltBytes = 12, kHashBytes = 16;
constexpr size_t kSaltAt = 1, kHashAt = kSaltAt + kSaltBytes;
static_assert(kHashAt + kHashBytes < kPasswordFieldBytes);

bool Ready() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// The library's salt is 16 bytes: the field's 12 random ones, then zeros.
bool HashWithSalt(const std::string& password, const unsigned char* salt, unsigned char* hash) {
    unsigned char fullSalt[crypto_pwhash_SALTBYTES] = {};
    std::memcpy(fullSalt, salt, kSaltBytes);
    return Ready() &&
        crypto_pwhash(hash, kHashBytes, password.data(), password.size(), fullSalt, crypto_pwhash_OPSLIMIT_INTERACTIVE,
                      crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) == 0;
}

} // namespace

bool IsHashedPassword(const char* field) { return static_cast<unsigned char>(field[0]) == kMarker; }

bool HashPasswordInto(const std::string& password, char* field) {
    unsigned char stored[kPasswordFieldBytes] = {kMarker};
    if (!Ready()) return false;
    randombytes_buf(stored + kSaltAt, kSaltBytes);
    if (!HashWithSalt(password, stored + kSaltAt, stored + kHashAt)) return false;
    std::memcpy(field, stored, kPasswordFieldBytes);
    return true;
}

bool PasswordMatches(const std::string& password, const char* field) {
    const auto* stored = reinterpret_cast<const unsigned char*>(field);
    if (!IsHashedPassword(field)) {
        const size_t length = strnlen(field, kPasswordFieldBytes);
        return password.size() == length && sodium_memcmp(password.data(), field, length) == 0;
    }
    unsigned char hash[kHashBytes];
    return HashWithSalt(password, stored + kSaltAt, hash) && sodium_memcmp(hash, stored + kHashAt, kHashBytes) == 0;
}
