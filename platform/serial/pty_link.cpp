// The pseudo-terminal kinds: "exec:COMMAND" runs a program with the other side as its
// terminal; "pty" leaves the other side open for any program and publishes its path.

#include "platform/comm.h"
#include "platform/serial/link_factory.h"
#include "platform/serial/stream_link.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace plat::serial {

namespace {

struct PtyPair {
    int master = -1;
    std::string slavePath;
};

// A master in non-blocking mode; the other side is raw so every byte passes unchanged.
bool openPtyPair(PtyPair& pair) {
    pair.master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (pair.master < 0 || grantpt(pair.master) != 0 || unlockpt(pair.master) != 0) {
        if (pair.master >= 0)
            ::close(pair.master);
        return false;
    }
    pair.slavePath = ptsname(pair.master);
    return true;
}

void makeRaw(int fd) {
    termios t{};
    if (tcgetattr(fd, &t) != 0)
        return;
    cfmakeraw(&t);
    tcsetattr(fd, TCSANOW, &t);
}

// Ends the program after its terminal went: a hang-up first, then a kill.
void reapChild(pid_t pid) {
    kill(pid, SIGHUP);
    for (int i = 0; i < 50; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        usleep(2000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

} // namespace

OpenResult openExecLink(const std::string& command) {
    PtyPair pair;
    if (!openPtyPair(pair))
        return openFailure(ie::hardware, "cannot create a pseudo-terminal", errno);
    const int slave = ::open(pair.slavePath.c_str(), O_RDWR | O_NOCTTY);
    if (slave < 0) {
        ::close(pair.master);
        return openFailure(ie::hardware, "cannot open " + pair.slavePath, errno);
    }
    makeRaw(slave);
    const pid_t pid = fork();
    if (pid < 0) {
        ::close(slave);
        ::close(pair.master);
        return openFailure(ie::hardware, "cannot start " + command, errno);
    }
    if (pid == 0) {
        // The child: a session of its own with the pseudo-terminal as controlling terminal.
        setsid();
        const int tty = ::open(pair.slavePath.c_str(), O_RDWR);
        dup2(tty, 0);
        dup2(tty, 1);
        dup2(tty, 2);
        if (tty > 2)
            ::close(tty);
        ::close(slave);
        signal(SIGPIPE, SIG_DFL);
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    ::close(slave);
    OpenResult r;
    r.link = std::make_unique<StreamLink>(pair.master, false, [pid] { reapChild(pid); });
    return r;
}

OpenResult openPtyLink(int portIndex) {
    PtyPair pair;
    if (!openPtyPair(pair))
        return openFailure(ie::hardware, "cannot create a pseudo-terminal", errno);
    // We hold the other side open too, so the line stays up between programs attaching.
    const int slave = ::open(pair.slavePath.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave < 0) {
        ::close(pair.master);
        return openFailure(ie::hardware, "cannot open " + pair.slavePath, errno);
    }
    makeRaw(slave);
    const std::string published = publishDirectory() + "/COM" + std::to_string(portIndex + 1) + ".pty";
    FILE* f = std::fopen(published.c_str(), "w");
    if (!f) {
        ::close(slave);
        ::close(pair.master);
        return openFailure(ie::hardware, "cannot write " + published, errno);
    }
    std::fprintf(f, "%s\n", pair.slavePath.c_str());
    std::fclose(f);
    OpenResult r;
    r.link = std::make_unique<StreamLink>(pair.master, false, [slave, published] {
        ::close(slave);
        std::remove(published.c_str());
    });
    return r;
}

} // namespace plat::serial
