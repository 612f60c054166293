/*
 * Gives tests two joined serial lines, the output of shell commands and a look at processes. A
 * SocatPair starts socat and pumps the driver until both links appear, so a test has to ask
 * ready() before it opens either line; its destructor ends socat. The process checks send no real
 * signal and tell a zombie from a running process by its state in /proc.
 */
#include "line_helpers.h"

#include "port_helpers.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace porttest {

SocatPair::SocatPair() {
    const std::string home = std::getenv("OSTRA_HOME");
    m_first = home + "/lineA";
    m_second = home + "/lineB";
    const std::string a = "pty,raw,echo=0,link=" + m_first;
    const std::string b = "pty,raw,echo=0,link=" + m_second;
    const char* argv[] = {"socat", a.c_str(), b.c_str(), nullptr};
    if (posix_spawnp(&m_pid, "socat", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
        m_pid = -1;
        return;
    }
    m_ready =
        pumpUntil([&] { return access(m_first.c_str(), F_OK) == 0 && access(m_second.c_str(), F_OK) == 0; }, 20000);
}

SocatPair::~SocatPair() {
    // A failed start leaves -1 here, and kill with -1 would signal every process the user may
    // signal.
    if (m_pid <= 0) return;
    kill(m_pid, SIGTERM);
    // Waiting after the signal reaps socat, so no zombie is left behind.
    waitpid(m_pid, nullptr, 0);
}

std::string commandOutput(const std::string& command, int* status) {
    std::string output;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return output;
    char buffer[512];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    const int rc = pclose(pipe);
    // A command ended by a signal has no exit status and is reported as -1.
    if (status) *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return output;
}

std::string asNobody(const std::string& command) {
    return "setpriv --reuid=nobody --regid=nogroup --clear-groups " + command;
}

// Signal 0 checks without delivering anything. An error such as EPERM still means that the process
// exists, so ESRCH alone counts as absence.
bool processExists(pid_t pid) { return kill(pid, 0) == 0 || errno != ESRCH; }

bool processRunning(pid_t pid) {
    if (!processExists(pid)) return false;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string pidField, name, state;
    stat >> pidField >> name >> state; // a name with spaces would shift this: the tests' programs have none
    return state != "Z";
}

} // namespace porttest
