/*
 * Turns a profile file name into a path, loads the file as lines and puts an edited text back in
 * its place. Reading for lookup and reading for rewriting differ on purpose: a lookup accepts
 * whatever could be read, while a rewrite must have the whole file or it would lose the rest.
 * Names without a leading slash go through programDirectory(), which also creates that directory.
 */
#include "platform/profile/ini_files.h"

#include "platform/os/io_loops.h"
#include "platform/profile.h"

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat::profile {
namespace {

// Larger files are taken for damage: read as far as this, never rewritten.
constexpr size_t kMaxFileBytes = 4 * 1024 * 1024;

std::string matchInDirectory(const std::string& directory, const std::string& name) {
    DIR* dir = opendir(directory.c_str());
    if (!dir) return name;
    // An exact match ends the search; otherwise the last entry that differs only in case is used,
    // and with no match the name stays as given, ready for a new file.
    std::string found = name;
    while (dirent* entry = readdir(dir)) {
        if (strcasecmp(entry->d_name, name.c_str()) == 0) {
            found = entry->d_name;
            if (found == name) break;
        }
    }
    closedir(dir);
    return found;
}

// Reads at most limit + 1 bytes, so the caller can tell an oversized file. A missing file
// reads as empty; nothing when the file is there but cannot be read.
std::optional<std::string> readBytes(const std::string& path, size_t limit) {
    std::string bytes;
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? std::optional<std::string>(bytes) : std::nullopt;
    char chunk[65536];
    bool failed = false;
    // The test is <= so that a file filling the limit exactly gets one more read, which shows
    // whether anything follows.
    while (bytes.size() <= limit) {
        const ssize_t n = readFully(fd, chunk, sizeof chunk);
        failed = n < 0;
        if (n < 0) break;
        bytes.append(chunk, size_t(n));
        if (size_t(n) < sizeof chunk) break; // the end of the file
    }
    close(fd);
    if (failed) return std::nullopt;
    return bytes;
}

bool writeAll(int fd, const std::string& bytes) {
    return writeFully(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
}

mode_t modeForNewFile(const std::string& path) {
    struct stat st;
    if (stat(path.c_str(), &st) == 0) return st.st_mode & 07777;
    // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives a
    // new file mode 0644.
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

} // namespace

std::string resolveFileName(const char* file) {
    std::string name = file ? file : "";
    if (!name.empty() && name.front() == '/') return name;
    std::string directory = programDirectory();
    return directory + "/" + matchInDirectory(directory, name);
}

std::optional<IniText> readIni(const std::string& path) {
    std::optional<std::string> bytes = readBytes(path, kMaxFileBytes);
    if (!bytes || bytes->size() > kMaxFileBytes) return std::nullopt;
    return parseIni(*bytes);
}

IniText readIniPrefix(const std::string& path) {
    std::string bytes = readBytes(path, kMaxFileBytes).value_or(std::string());
    if (bytes.size() > kMaxFileBytes) bytes.resize(kMaxFileBytes);
    return parseIni(bytes);
}

bool replaceIni(const std::string& path, const IniText& text) {
    std::string temporary = path + ".XXXXXX";
    int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return false;
    // mkostemp creates the file with mode 0600, hence the fchmod. The fsync comes before the
    // rename so that the name never moves to contents not yet on disk.
    bool ok = writeAll(fd, joinIni(text)) && fchmod(fd, modeForNewFile(path)) == 0 && fsync(fd) == 0;
    // close stands first so that the descriptor is closed even after an earlier failure.
    ok = close(fd) == 0 && ok;
    if (ok) ok = rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) unlink(temporary.c_str());
    return ok;
}

} // namespace plat::profile
