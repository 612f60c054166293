/*
 * Times one ZMODEM transfer between two child processes joined by a socket pair. Both directories
 * are emptied first, so a file left from an earlier run cannot pass for the result. The clock
 * covers starting both children and waiting for both; the comparison of the files comes after it.
 */
#include "peer_pair.h"

#include "zmodem_session.h"

#include <chrono>
#include <filesystem>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

pid_t startOn(int fd, const std::string& dir, const std::string& command) {
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fd, 0);
        dup2(fd, 1);
        if (chdir(dir.c_str()) != 0) _exit(99);
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

} // namespace

double RunPeerPair(const std::string& directory, const std::string& line, size_t bytes) {
    const std::string from = directory + "/pair-from", to = directory + "/pair-to";
    fs::remove_all(from);
    fs::remove_all(to);
    fs::create_directories(from);
    fs::create_directories(to);
    const std::string contents = BenchBytes(bytes);
    WriteAll(from + "/x.bin", contents);
    int pair[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, pair) != 0) return -1;
    const auto start = std::chrono::steady_clock::now();
    const pid_t receiver = startOn(pair[0], to, "exec rz -q 2>/dev/null");
    // exec replaces the shell, so the pid waited for is the program's own and its exit status
    // arrives directly.
    const pid_t sender = startOn(pair[1], from, "exec " + LineSimulator() + " " + line + " -- sz -q x.bin 2>/dev/null");
    close(pair[0]);
    close(pair[1]);
    int status = 0;
    waitpid(receiver, &status, 0);
    // Taken before the second wait overwrites status; the sender's own exit status is not judged.
    const bool received = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    waitpid(sender, &status, 0);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return received && ReadAll(to + "/x.bin") == contents ? seconds : -1;
}
