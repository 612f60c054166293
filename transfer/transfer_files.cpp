/*
 * Opens the files a transfer starts with and changes into the send or receive directory. An opened
 * file is kept in the session as a handle and a path; OpenFileToSend adds the display, the size
 * and the reset of the position and clock.
 */
#include "transfer/transfer_files.h"

#include "kit/util/util_api.h"
#include "platform/files.h"
#include "transfer/run_transfer.h"

#include <algorithm>
#include <cstring>

namespace {

// The field may lack a terminating zero, so it is copied into a zeroed buffer first. An empty path
// leaves the current directory as it is.
void enter(const char* path, size_t size) {
    const size_t length = strnlen(path, size);
    if (length == 0) return;
    char work[512] = {};
    std::memcpy(work, path, std::min(length, sizeof work - 1));
    CHGDIR(work);
}

} // namespace

bool OpenTransferFile(Session* s, const std::string& path, plat::FileAccess access) {
    // The test is >= because one byte is kept for the terminating zero: a field of n bytes takes a
    // path of at most n - 1.
    if (path.empty() || path.size() >= sizeof s->transferFileName) return false;
    const plat::HFile file = plat::lopen(path.c_str(), access);
    if (file < 0) return false;
    s->transferFile = int16_t(file);
    std::memset(s->transferFileName, 0, sizeof s->transferFileName);
    std::memcpy(s->transferFileName, path.data(), path.size());
    return true;
}

bool OpenFileToSend(Session* s, const std::string& path) {
    if (!OpenTransferFile(s, path, plat::FileAccess::Read)) {
        // OpenTransferFile leaves the old handle value in place when it fails, so it is cleared
        // here.
        s->transferFile = -1;
        return false;
    }
    ShowSendFile(s);
    s->transferSizeKnown = 1;
    s->filePosition = 0;
    s->transferElapsed = 0;
    return true;
}

std::string BareFileName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    // "/a/b.txt" gives "b.txt"; a path ending in '/' gives an empty name.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void EnterSendPath(Session* s) { enter(s->pathSend, sizeof s->pathSend); }
void EnterReceivePath(Session* s) { enter(s->pathReceive, sizeof s->pathReceive); }
