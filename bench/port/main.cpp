// bench_port: 50 MB through CommOp write and ReceiveWithTimeout, echoed by cat at the far
// end of a pseudo-terminal and of a loopback TCP connection, against the same bytes pushed
// straight through the same kind of link to the same cat. Both ways send the same blocks
// with the same window and read into buffers of the size of the port's queues; each rate
// is the quickest of five alternating runs after one warm-up round. Prints both rates per
// link; then ostra-port against cat sending 10 MB into a pseudo-terminal, with
// "port-tool: ratio=R"; and, last, "port: ratio=R" with R the worse of the two link ratios.

#include "comm/comm_op.h"
#include "comm/message_pump.h"
#include "comm/receive.h"
#include "common/session.h"
#include "platform/comm.h"
#include "platform/eventwait.h"
#include "tool_over_pty.h"

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t kTotal = 50u * 1024 * 1024;
constexpr size_t kChunk = 8192;
constexpr size_t kInFlight = 32768; // bytes sent and not yet back, the same for both ways
constexpr size_t kQueueBytes = 16384; // the port's queues, as the program opens them; also cat's read size

// Both ways send whole blocks, as the transfer protocols do: a block goes out once the
// window has room for it (or it is the last one).
bool roomForBlock(size_t sent, size_t got) {
    return sent < kTotal && (kInFlight - (sent - got) >= kChunk || kTotal - sent <= kInFlight - (sent - got));
}

// The bytes sent: a pattern whose period (a prime) lines up with no block or buffer size,
// so a lost, doubled or reordered piece shows. Stored once with enough after the period
// for any block or read to be compared in one piece.
constexpr size_t kPeriod = 65521;

const uint8_t* patternFrom(size_t position) {
    static const std::vector<uint8_t> pattern = [] {
        std::vector<uint8_t> p(kPeriod + 2 * kQueueBytes);
        for (size_t i = 0; i < p.size(); ++i) p[i] = uint8_t(((i % kPeriod) * 7 + ((i % kPeriod) >> 11)) & 0xFF);
        return p;
    }();
    return pattern.data() + position % kPeriod;
}

bool matchesPattern(const uint8_t* data, size_t count, size_t position) {
    return std::memcmp(data, patternFrom(position), count) == 0;
}

struct Transfer {
    double seconds = 0;
    bool intact = true;
};

double rateMBps(const Transfer& t) { return double(kTotal) / (1024.0 * 1024.0) / t.seconds; }

// The far side: cat with its input and output on fd, in a process of its own.
pid_t startCatOn(int fd) {
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fd, 0);
        dup2(fd, 1);
        execlp("cat", "cat", static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

void stopProcess(pid_t pid) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

// Pushes the bytes through fd (non-blocking) to the far cat and reads them back.
Transfer directThrough(int fd) {
    std::vector<uint8_t> back(kQueueBytes);
    size_t sent = 0, got = 0;
    Transfer t;
    const auto start = Clock::now();
    while (got < kTotal) {
        pollfd p{fd, short(POLLIN | (roomForBlock(sent, got) ? POLLOUT : 0)), 0};
        poll(&p, 1, 100);
        if ((p.revents & POLLOUT) != 0) {
            const size_t n = std::min<size_t>({kChunk, kTotal - sent, kInFlight - (sent - got)});
            const ssize_t w = write(fd, patternFrom(sent), n);
            if (w > 0) sent += size_t(w);
        }
        if ((p.revents & POLLIN) != 0) {
            const ssize_t r = read(fd, back.data(), back.size());
            if (r > 0) {
                t.intact &= matchesPattern(back.data(), size_t(r), got);
                got += size_t(r);
            }
        }
    }
    t.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return t;
}

// The same through the program's port: CommOp 6 to send, ReceiveWithTimeout to look at what
// came back, as the program's online loop asks (the whole receive queue); a pass that moved
// nothing pumps a message, whose empty peek waits for the port.
Transfer portThrough(Session* s) {
    constexpr int16_t kWanted = int16_t(kQueueBytes);
    std::vector<uint8_t> chunk(kChunk), back(2 * size_t(kWanted));
    size_t sent = 0, got = 0;
    Transfer t;
    const auto start = Clock::now();
    while (got < kTotal) {
        bool moved = false;
        if (roomForBlock(sent, got)) {
            const size_t n = std::min<size_t>({kChunk, kTotal - sent, kInFlight - (sent - got)});
            std::memcpy(chunk.data(), patternFrom(sent), n);
            const int16_t w = CommOp(OpWrite, s, chunk.data(), int16_t(n));
            if (w > 0) {
                sent += size_t(w);
                moved = true;
            }
        }
        ReceiveWithTimeout(s, back.data(), kWanted, 0, kLookOnce);
        const size_t received = size_t(std::max<int16_t>(s->receivedCount, 0));
        t.intact &= matchesPattern(back.data(), received, got);
        got += received;
        moved |= received > 0;
        if (!moved) PumpMessage(s, StandardWaitFilter, 0);
    }
    t.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return t;
}

std::unique_ptr<Session> newSession(std::vector<uint8_t>& readBuffer) {
    auto s = std::make_unique<Session>();
    readBuffer.assign(kQueueBytes, 0);
    s->readBuffer = readBuffer.data();
    s->commId = -1;
    s->inQueueSize = s->outQueueSize = uint16_t(kQueueBytes);
    return s;
}

// The far program on the port's pseudo-terminal: cat on a line it first makes raw, as the
// transfer programs do (the port gives a program a login terminal's modes), which says with
// one byte when it is ready, before any data goes.
const char* const kRawCat = "exec:stty raw -echo && printf R && exec cat";

void awaitReady(const Session* s) {
    const auto end = Clock::now() + std::chrono::seconds(10);
    uint8_t c = 0;
    while (plat::readComm(s->commId, &c, 1) != 1) {
        if (Clock::now() > end) {
            std::fprintf(stderr, "bench_port: the far program did not start\n");
            std::exit(1);
        }
        plat::processToolkitEvents(5);
    }
}

Transfer portOver(int comNumber, const std::string& mapping) {
    setenv(("OSTRA_COM" + std::to_string(comNumber)).c_str(), mapping.c_str(), 1);
    std::vector<uint8_t> readBuffer;
    auto s = newSession(readBuffer);
    s->portSettings.portIndex = int16_t(comNumber - 1);
    if (CommOp(OpOpen, s.get(), nullptr, 0) != 0) {
        std::fprintf(stderr, "bench_port: cannot open %s: %s\n", mapping.c_str(), plat::lastCommOpenError());
        std::exit(1);
    }
    if (mapping == kRawCat) awaitReady(s.get());
    const Transfer t = portThrough(s.get());
    CommOp(OpClose, s.get(), nullptr, 0);
    return t;
}

Transfer directOverPty() {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    grantpt(master);
    unlockpt(master);
    const int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
    termios raw{};
    tcgetattr(slave, &raw);
    cfmakeraw(&raw);
    tcsetattr(slave, TCSANOW, &raw);
    const pid_t cat = startCatOn(slave);
    close(slave);
    fcntl(master, F_SETFL, O_NONBLOCK);
    const Transfer t = directThrough(master);
    close(master);
    stopProcess(cat);
    return t;
}

// A listener on 127.0.0.1 whose one call is answered by cat.
struct CatHost {
    int port = 0;
    pid_t pid = -1;
};

CatHost startCatHost() {
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a);
    listen(listener, 1);
    socklen_t length = sizeof a;
    getsockname(listener, reinterpret_cast<sockaddr*>(&a), &length);
    CatHost host;
    host.port = ntohs(a.sin_port);
    host.pid = fork();
    if (host.pid == 0) {
        const int call = accept(listener, nullptr, nullptr);
        const int one = 1; // cat's echo goes out at once too, not after a delayed acknowledgement
        setsockopt(call, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        dup2(call, 0);
        dup2(call, 1);
        execlp("cat", "cat", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(listener);
    return host;
}

Transfer directOverTcp() {
    const CatHost host = startCatHost();
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    const int one = 1; // the same link as the driver's: segments sent at once, as a terminal needs
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(uint16_t(host.port));
    connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    fcntl(fd, F_SETFL, O_NONBLOCK);
    const Transfer t = directThrough(fd);
    close(fd);
    stopProcess(host.pid);
    return t;
}

Transfer portOverTcp() {
    const CatHost host = startCatHost();
    const Transfer t = portOver(4, "tcp:127.0.0.1:" + std::to_string(host.port));
    stopProcess(host.pid);
    return t;
}

// The quickest of several alternating runs of each, after a round that is not counted (the
// first runs pay for cold caches and the first use of the toolkit's event processing), so
// that other load on the machine does not decide the ratio.
constexpr int kRounds = 5;

Transfer quickest(const Transfer& a, const Transfer& b) {
    Transfer t = a.seconds <= b.seconds ? a : b;
    t.intact = a.intact && b.intact;
    return t;
}

double report(const char* link, const Transfer& port, const Transfer& direct) {
    const double ratio = rateMBps(port) / rateMBps(direct);
    std::printf("%s: port %.1f MB/s, cat %.1f MB/s, ratio %.2f%s\n", link, rateMBps(port), rateMBps(direct), ratio,
                port.intact && direct.intact ? "" : " (DATA DAMAGED)");
    return port.intact && direct.intact ? ratio : 0.0;
}

// A program built beside this one.
std::string siblingProgram(const char* name) {
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string path(self, size_t(std::max<ssize_t>(n, 0)));
    return path.substr(0, path.rfind('/') + 1) + name;
}

} // namespace

int main() {
    std::signal(SIGPIPE, SIG_IGN);
    plat::initHeadlessToolkit();
    Transfer ptyPort{1e9}, ptyCat{1e9}, tcpPort{1e9}, tcpCat{1e9};
    portOver(3, kRawCat); // the warm-up round
    directOverPty();
    portOverTcp();
    directOverTcp();
    for (int round = 0; round < kRounds; ++round) {
        ptyPort = quickest(ptyPort, portOver(3, kRawCat));
        ptyCat = quickest(ptyCat, directOverPty());
        tcpPort = quickest(tcpPort, portOverTcp());
        tcpCat = quickest(tcpCat, directOverTcp());
    }
    const double pty = report("pty", ptyPort, ptyCat);
    const double tcp = report("tcp", tcpPort, tcpCat);
    const ToolFigure tool = measureToolOverPty(siblingProgram("ostra-port").c_str());
    std::printf("port-tool: ostra-port %.1f MB/s, cat %.1f MB/s%s\n", tool.toolMBps, tool.catMBps,
                tool.intact ? "" : " (DATA DAMAGED)");
    std::printf("port-tool: ratio=%.2f\n", tool.intact ? tool.toolMBps / tool.catMBps : 0.0);
    std::printf("port: ratio=%.2f\n", std::min(pty, tcp));
    return 0;
}
