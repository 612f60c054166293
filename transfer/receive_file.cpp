/*
 * Builds the path of a received file from the session's receive directory, then creates or deletes
 * the file there. Both calls that take a name go through ReceivePathOf, so a delete reaches the
 * file that was created as long as pathReceive has not changed in between.
 */
#include "transfer/receive_file.h"

#include <cstring>

constexpr int16_t kOverwriteExisting = 2; // receiveOverride: "Overwrite If File Exists"

std::string ReceivePathOf(const Session* s, const std::string& name) {
    // The length is bounded by the array, so a path that fills it without a terminating zero is
    // not read past its end.
    std::string directory(s->pathReceive, strnlen(s->pathReceive, sizeof s->pathReceive));
    if (directory.empty()) return name;
    if (directory.back() != '/') directory += '/';
    return directory + name;
}

plat::HFile CreateReceivedFile(const Session* s, const std::string& name) {
    return CreateReceivedPath(s, ReceivePathOf(s, name));
}

plat::HFile CreateReceivedPath(const Session* s, const std::string& path) {
    if (s->zmodemOptions.receiveOverride == kOverwriteExisting) return plat::lcreat(path.c_str());
    return plat::lcreatNew(path.c_str());
}

void DeletePartialFile(const Session* s, const std::string& name) {
    // An empty name would make the path that of the receive directory itself.
    if (!s->preferences.deletePartialFiles || name.empty()) return;
    plat::OpenFileInfo info;
    plat::openFile(ReceivePathOf(s, name).c_str(), info, plat::of::deleteFile);
}
