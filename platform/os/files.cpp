/*
 * File calls on top of POSIX descriptors, where an HFile is the descriptor itself. Failures come
 * back as kBadFile or -1 with the cause left in errno, which openFile copies into its info. Files
 * are opened with O_CLOEXEC, so programs started later do not inherit them.
 */
#include "platform/files.h"

#include "platform/os/io_loops.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace {

int openFlags(FileAccess access) {
    switch (access) {
    case FileAccess::Read: return O_RDONLY;
    case FileAccess::Write: return O_WRONLY;
    case FileAccess::ReadWrite: return O_RDWR;
    }
    return O_RDONLY;
}

// The absolute form of path (the file need not exist yet).
void qualify(const char* path, char* out, size_t size) {
    char resolved[PATH_MAX];
    // realpath works only for a path that exists, and also resolves symbolic links. Otherwise a
    // relative path is joined to the current directory: "a.txt" in /home gives "/home/a.txt".
    if (realpath(path, resolved)) {
        std::strncpy(out, resolved, size - 1);
    } else if (path[0] == '/') {
        std::strncpy(out, path, size - 1);
    } else {
        char cwd[PATH_MAX];
        if (!getcwd(cwd, sizeof cwd)) cwd[0] = '\0';
        std::snprintf(out, size, "%s/%s", cwd, path);
    }
    // strncpy writes no terminator when the path fills the buffer, so the last byte is set here.
    out[size - 1] = '\0';
}

} // namespace

HFile lopen(const char* path, FileAccess access) {
    if (!path) return kBadFile;
    int fd = ::open(path, openFlags(access) | O_CLOEXEC);
    return fd < 0 ? kBadFile : fd;
}

HFile lcreat(const char* path) {
    if (!path) return kBadFile;
    int fd = ::open(path, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    return fd < 0 ? kBadFile : fd;
}

HFile lcreatNew(const char* path) {
    if (!path) return kBadFile;
    // O_EXCL makes the open fail when the name already exists, with no gap between check and
    // creation.
    int fd = ::open(path, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    return fd < 0 ? kBadFile : fd;
}

int32_t lread(HFile file, void* buffer, uint32_t count) {
    // A larger count could not be returned as an int32_t.
    if (count > INT32_MAX) return -1;
    return int32_t(readFully(file, buffer, count));
}

int32_t lwrite(HFile file, const void* buffer, uint32_t count) {
    // Writing zero bytes sets the file's length to the current position: at 100 in a 300-byte
    // file, 200 bytes are cut off.
    if (count == 0) {
        off_t here = ::lseek(file, 0, SEEK_CUR);
        return here >= 0 && ::ftruncate(file, here) == 0 ? 0 : -1;
    }
    if (count > INT32_MAX) return -1;
    return int32_t(writeFully(file, buffer, count));
}

int32_t llseek(HFile file, int32_t offset, SeekFrom from) {
    int whence = from == SeekFrom::Start ? SEEK_SET : from == SeekFrom::Current ? SEEK_CUR : SEEK_END;
    off_t pos = ::lseek(file, offset, whence);
    // Positions above INT32_MAX do not fit the result and are reported as -1.
    return pos < 0 || pos > INT32_MAX ? -1 : int32_t(pos);
}

int lclose(HFile file) { return ::close(file) == 0 ? 0 : -1; }

bool lremoved(HFile file) {
    struct stat st {};
    // A link count of 0 means no name is left for the file, though the open descriptor still
    // works.
    return ::fstat(file, &st) == 0 && st.st_nlink == 0;
}

HFile lcreatPrivate(const char* path) {
    if (!path) return kBadFile;
    int fd = ::open(path, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return kBadFile;
    // The mode given to open applies only to a new file, so an existing one would keep its wider
    // permissions without this.
    if (::fchmod(fd, 0600) != 0) {
        // close may overwrite errno, so the fchmod error is saved around it.
        int e = errno;
        ::close(fd);
        errno = e;
        return kBadFile;
    }
    return fd;
}

HFile openFile(const char* path, OpenFileInfo& info, unsigned style) {
    info = OpenFileInfo{};
    if (!path || !*path) {
        info.errorCode = ENOENT;
        return kBadFile;
    }
    // Done before the delete, while realpath can still resolve the file.
    qualify(path, info.pathName, sizeof info.pathName);
    if (style & of::deleteFile) {
        if (::unlink(path) != 0) {
            info.errorCode = errno;
            return kBadFile;
        }
        // Deleting and the exist test return 1 as a plain success value, not as a handle to use or
        // close.
        return 1;
    }
    HFile fd;
    if (style & of::create) {
        fd = lcreat(path);
    } else {
        FileAccess access = (style & of::readWrite) ? FileAccess::ReadWrite
            : (style & of::write)                   ? FileAccess::Write
                                                    : FileAccess::Read;
        fd = lopen(path, access);
    }
    if (fd == kBadFile) {
        info.errorCode = errno;
        return kBadFile;
    }
    // Repeated because a file just created can now be resolved by realpath.
    qualify(path, info.pathName, sizeof info.pathName);
    if (style & of::exist) {
        ::close(fd);
        return 1;
    }
    return fd;
}

} // namespace plat
