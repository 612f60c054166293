#pragma once
// Runs the real program as a child process with its own program directory.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace runprog {

struct Child {
    pid_t pid = -1;
};

// Its standard error goes to stderrFile when one is named.
inline Child start(const std::string& home, const std::vector<std::pair<std::string, std::string>>& env,
                   const std::vector<std::string>& arguments = {}, const std::string& stderrFile = "") {
    Child c;
    c.pid = fork();
    if (c.pid == 0) {
        if (!stderrFile.empty()) {
            const int fd = open(stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (fd < 0 || dup2(fd, STDERR_FILENO) < 0) _exit(126);
            close(fd);
        }
        setenv("OSTRA_HOME", home.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        for (const auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
        std::string program = std::string(OSTRA_BINARY_DIR) + "/ostra";
        std::vector<char*> argv{program.data()};
        for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    return c;
}

// The exit code, or -1 when it did not end within timeoutMs (it is then killed).
inline int wait(Child& c, int timeoutMs) {
    for (int waited = 0; waited <= timeoutMs; waited += 10) {
        int status = 0;
        if (waitpid(c.pid, &status, WNOHANG) == c.pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
        usleep(10000);
    }
    kill(c.pid, SIGKILL);
    waitpid(c.pid, nullptr, 0);
    return -1;
}

// A fresh program directory; with a configuration file in it unless firstRun is wanted.
inline std::string makeHome(bool firstRun = false) {
    char pattern[] = "/tmp/ostra-app-XXXXXX";
    std::string home = mkdtemp(pattern);
    if (!firstRun)
        if (FILE* f = std::fopen((home + "/OSTRA.INI").c_str(), "w")) std::fclose(f);
    return home;
}

} // namespace runprog
