/*
 * Runs one directory call per function on the path; the slash is cut in the caller's own buffer,
 * which must be writable.
 */
#include "kit/util/util_api.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void stripTrailingSlash(char* path) {
    size_t length = std::strlen(path);
    if (length > 1 && path[length - 1] == '/') path[length - 1] = '\0';
}

// A failure with errno 0 becomes EINVAL, so it can't read as success.
int16_t result(int status) { return status == 0 ? 0 : int16_t(errno ? errno : EINVAL); }

} // namespace

int16_t CHGDIR(char* path) {
    stripTrailingSlash(path);
    return result(chdir(path));
}

int16_t MKDIR(char* path) {
    stripTrailingSlash(path);
    return result(mkdir(path, 0755));
}

int16_t RMDIR(char* path) {
    stripTrailingSlash(path);
    return result(rmdir(path));
}
