/*
 * Starts a program through a short-lived child that spawns it and exits at once, so the caller
 * waits only for the child and the program itself is left to the system to reap.
 */
#include "platform/os/spawn_detached.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace plat {

// The child's exit status says whether the grandchild's spawn worked.
bool spawnDetached(std::vector<std::string> args) {
    if (args.empty()) return false;
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        pid_t grandchild;
        // _exit skips the exit handlers and stdio buffers copied from the parent, which would
        // otherwise run or be flushed twice.
        _exit(posix_spawnp(&grandchild, argv[0], nullptr, nullptr, argv.data(), environ) == 0 ? 0 : 1);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace plat
