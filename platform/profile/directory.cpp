/*
 * Chooses the directory that holds the program's files, creates it if needed and returns its path.
 * The choice is made afresh on each call, so a changed environment variable takes effect at once.
 * The returned pointer refers to one shared static string that the next call overwrites, so
 * callers copy it before calling again.
 */
#include "platform/profile.h"

#include "platform/program.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {
namespace {

std::string chooseDirectory() {
    if (const char* home = programEnvironment("HOME")) return home;
    const std::string folder = programIdentity().configFolder;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
        return std::string(config) + "/" + folder;
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* user = getpwuid(getuid());
        home = user ? user->pw_dir : "/tmp";
    }
    return std::string(home) + "/.config/" + folder;
}

void makeDirectories(const std::string& path) {
    // The search starts at 1 to skip the leading slash: "/a/b" makes "/a", then "/a/b" once find
    // gives npos.
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        std::string part = path.substr(0, slash);
        if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return;
        if (slash == std::string::npos) return;
    }
}

} // namespace

const char* programDirectory() {
    static std::string directory;
    directory = chooseDirectory();
    while (directory.size() > 1 && directory.back() == '/') directory.pop_back();
    makeDirectories(directory);
    return directory.c_str();
}

} // namespace plat
