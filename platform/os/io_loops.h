#pragma once
// Whole reads and writes on a file descriptor: every call the kernel cuts short by a signal
// is taken up again where it stopped. Private to platform/.

#include <cstddef>
#include <sys/types.h>

namespace plat {

// Reads until count bytes are in or the file ends; returns the bytes read, -1 when a read fails.
ssize_t readFully(int fd, void* buffer, size_t count);
// Writes until count bytes are out; returns the bytes written, short when the file takes no
// more, -1 when not one byte could be written.
ssize_t writeFully(int fd, const void* buffer, size_t count);

} // namespace plat
