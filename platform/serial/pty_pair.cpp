/*
 * Opens the master end of a pseudo-terminal and readies its other end for opening by path.
 */
#include "platform/serial/pty_pair.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace plat::serial {

bool openPtyPair(PtyPair& pair) {
    pair.master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (pair.master < 0) return false;
    if (grantpt(pair.master) != 0 || unlockpt(pair.master) != 0) {
        // Closing may overwrite errno, which the caller reads for the reason.
        const int error = errno;
        ::close(pair.master);
        errno = error;
        return false;
    }
    pair.slavePath = ptsname(pair.master);
    return true;
}

} // namespace plat::serial
