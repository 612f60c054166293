// Each run makes a fresh pseudo-terminal, starts the sender with the same 10 MB file as its
// standard input writing into the terminal side (cat to its standard output, ostra-port to
// the port mapped to that device), and reads the master side until every byte came. The
// rate counts from the first byte to the last, so neither program's start-up is timed.

#include "tool_over_pty.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t kTotal = 10u * 1024 * 1024;
constexpr int kRounds = 5;

struct Run {
    double seconds = 1e9;
    bool intact = true;
};

// The file both senders read: bytes whose pattern shows a lost or doubled piece.
std::string makeInputFile(std::vector<uint8_t>& content) {
    content.resize(kTotal);
    uint32_t x = 2463534242u;
    for (uint8_t& b : content) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        b = uint8_t(x);
    }
    char path[] = "/tmp/bench-port-tool-XXXXXX";
    const int fd = mkstemp(path);
    for (size_t at = 0; at < content.size();) {
        const ssize_t n = write(fd, content.data() + at, content.size() - at);
        if (n <= 0) break;
        at += size_t(n);
    }
    close(fd);
    return path;
}

struct PtyPair {
    int master = -1;
    int slave = -1; // held open so the master never sees the line hang up between senders
    std::string slavePath;
};

PtyPair openRawPty() {
    PtyPair p;
    p.master = posix_openpt(O_RDWR | O_NOCTTY);
    grantpt(p.master);
    unlockpt(p.master);
    p.slavePath = ptsname(p.master);
    p.slave = open(p.slavePath.c_str(), O_RDWR | O_NOCTTY);
    termios raw{};
    tcgetattr(p.slave, &raw);
    cfmakeraw(&raw);
    tcsetattr(p.slave, TCSANOW, &raw);
    return p;
}

enum class Sender { Cat, Tool };

pid_t startSender(Sender who, const char* toolPath, const std::string& input, const PtyPair& pty) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    const int in = open(input.c_str(), O_RDONLY);
    dup2(in, 0);
    if (who == Sender::Cat) {
        const int out = open(pty.slavePath.c_str(), O_WRONLY | O_NOCTTY);
        dup2(out, 1);
        execlp("cat", "cat", static_cast<char*>(nullptr));
    } else {
        const int out = open("/dev/null", O_WRONLY);
        dup2(out, 1);
        setenv("OSTRA_COM4", pty.slavePath.c_str(), 1);
        execl(toolPath, toolPath, "COM4", static_cast<char*>(nullptr));
    }
    _exit(127);
}

Run sendOnce(Sender who, const char* toolPath, const std::string& input, const std::vector<uint8_t>& content) {
    const PtyPair pty = openRawPty();
    const pid_t pid = startSender(who, toolPath, input, pty);
    std::vector<uint8_t> buffer(65536);
    size_t got = 0;
    Run r;
    Clock::time_point first;
    while (got < kTotal) {
        pollfd p{pty.master, POLLIN, 0};
        if (poll(&p, 1, 10000) != 1) { // the sender stopped
            r.intact = false;
            break;
        }
        const ssize_t n = read(pty.master, buffer.data(), std::min(buffer.size(), kTotal - got));
        if (n <= 0) continue;
        if (got == 0) first = Clock::now();
        r.intact &= std::memcmp(buffer.data(), content.data() + got, size_t(n)) == 0;
        got += size_t(n);
    }
    if (r.intact) r.seconds = std::chrono::duration<double>(Clock::now() - first).count();
    kill(pid, SIGTERM); // ostra-port would wait for a quiet second before it ends
    waitpid(pid, nullptr, 0);
    close(pty.slave);
    close(pty.master);
    return r;
}

Run quickest(const Run& a, const Run& b) { return {std::min(a.seconds, b.seconds), a.intact && b.intact}; }

double rateMBps(const Run& r) { return double(kTotal) / (1024.0 * 1024.0) / r.seconds; }

} // namespace

ToolFigure measureToolOverPty(const char* toolPath) {
    std::vector<uint8_t> content;
    const std::string input = makeInputFile(content);
    sendOnce(Sender::Tool, toolPath, input, content); // the warm-up round
    sendOnce(Sender::Cat, toolPath, input, content);
    Run tool, cat;
    for (int round = 0; round < kRounds; ++round) {
        tool = quickest(tool, sendOnce(Sender::Tool, toolPath, input, content));
        cat = quickest(cat, sendOnce(Sender::Cat, toolPath, input, content));
    }
    std::remove(input.c_str());
    return {rateMBps(tool), rateMBps(cat), tool.intact && cat.intact};
}
