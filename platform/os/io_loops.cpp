/*
 * Loops around read and write that pick up at the byte already reached, so a short transfer does
 * not end the job.
 */
#include "platform/os/io_loops.h"

#include <cerrno>
#include <unistd.h>

namespace plat {

ssize_t readFully(int fd, void* buffer, size_t count) {
    size_t done = 0;
    while (done < count) {
        const ssize_t n = ::read(fd, static_cast<char*>(buffer) + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        done += size_t(n);
    }
    return ssize_t(done);
}

ssize_t writeFully(int fd, const void* buffer, size_t count) {
    size_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(fd, static_cast<const char*>(buffer) + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        // After a partial write the count goes out instead of the error: 100 of 300 bytes written,
        // then a failure, gives 100.
        if (n <= 0) return done > 0 ? ssize_t(done) : -1;
        done += size_t(n);
    }
    return ssize_t(done);
}

} // namespace plat
