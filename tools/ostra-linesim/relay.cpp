/*
 * Runs a command on a socket pair and carries bytes between it and standard input and output in a
 * single poll loop. A byte read from one side passes through that direction's faults, gets a
 * departure and an arrival time, and waits in the direction's queue until deliver() writes it to
 * the other side. A direction whose queue is full is not polled for input, which is how a writer
 * is slowed down. Once a side is closed and drained, or a write fails, the loop ends, the counts
 * are written and the program's status is collected.
 */
#include "relay.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <deque>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Bytes that may wait for their turn on the line, as in a UART's buffer; more are left in
// the writer's queue, so a fast writer feels the line's speed.
constexpr size_t kFifoBytes = 64;
// Without a line speed the whole queue counts against this limit, including bytes that are only
// waiting out the delay.
constexpr size_t kUnpacedBytes = 65536;

struct InFlight {
    Clock::time_point departure, arrival;
    char byte;
};

// Bytes are read from one descriptor and written to the other. The queue stays sorted by time,
// because departures never go backwards and the delay is constant. bytesIn counts before the
// faults and bytesOut after delivery, so drops and inserts make them differ.
struct Direction {
    Direction(char name, int from, int to, FaultyDirection& faults) : name(name), from(from), to(to), faults(faults) {}
    char name;
    int from, to;
    FaultyDirection& faults;
    std::deque<InFlight> line;
    Clock::time_point lastDeparture{};
    bool open = true;
    uint64_t bytesIn = 0, bytesOut = 0;
};

void nonBlocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); }

// Answers -1 when the socket pair or the fork fails. The program gets the socket as both standard
// input and output, and its standard error is discarded.
pid_t startProgram(const char* command, int& socket) {
    int pair[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, pair) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pair[1], 0);
        dup2(pair[1], 1);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 2);
        close(pair[0]);
        close(pair[1]);
        execl("/bin/sh", "sh", "-c", command, static_cast<char*>(nullptr));
        _exit(127);
    }
    // While we held this end open too, the program's exit would not show as end of file on our
    // socket.
    close(pair[1]);
    socket = pair[0];
    return pid;
}

class Relay {
public:
    Relay(const RelaySettings& settings, Direction& a, Direction& b) : m_settings(settings), m_directions{&a, &b} {
        // Ten bit times per byte, in microseconds: 9600 bits per second gives 1041. A result of 0
        // means no pacing.
        if (settings.bitsPerSecond > 0) m_byteTime = std::chrono::microseconds(10'000'000 / settings.bitsPerSecond);
        m_delay = std::chrono::milliseconds(settings.delayMs);
        if (!settings.timelineFile.empty()) m_timeline = std::fopen(settings.timelineFile.c_str(), "w");
    }
    ~Relay() {
        if (m_timeline) std::fclose(m_timeline);
    }
    Relay(const Relay&) = delete;
    Relay& operator=(const Relay&) = delete;

    // Counts from the back, where the latest departures are, and stops at the first byte that has
    // left. Bytes under way in the delay are not counted, so a long delay does not lower the
    // throughput.
    size_t waitingToDepart(const Direction& d, Clock::time_point now) const {
        if (m_byteTime.count() == 0) return d.line.size() >= kUnpacedBytes ? kUnpacedBytes : 0;
        size_t n = 0;
        for (auto it = d.line.rbegin(); it != d.line.rend() && it->departure > now; ++it) ++n;
        return n;
    }

    bool mayRead(const Direction& d, Clock::time_point now) const {
        return d.open && waitingToDepart(d, now) < (m_byteTime.count() ? kFifoBytes : kUnpacedBytes);
    }

    void read(Direction& d, Clock::time_point now) {
        char buffer[4096];
        const size_t room = m_byteTime.count() ? kFifoBytes - waitingToDepart(d, now) : sizeof buffer;
        const ssize_t n = ::read(d.from, buffer, room < sizeof buffer ? room : sizeof buffer);
        // End of input or a real error closes only the reading; bytes already queued are still
        // delivered.
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) {
            d.open = false;
            return;
        }
        // Must come before the loop, because noteTaken adds n to a bytesIn that does not yet
        // include these bytes.
        if (n > 0) noteTaken(d, uint64_t(n), now);
        for (ssize_t i = 0; i < n; ++i) {
            ++d.bytesIn;
            for (char c : d.faults.pass(uint8_t(buffer[i]))) {
                // A byte follows the one before it, or starts now if the line was idle. At 9600,
                // two bytes read at time 0 depart at 1041 and 2082 µs. Inserted bytes take up line
                // time as well; dropped ones take none.
                const Clock::time_point departure = std::max(d.lastDeparture, now) + m_byteTime;
                d.lastDeparture = departure;
                d.line.push_back({departure, departure + m_delay, c});
            }
        }
    }

    // Delivers the bytes whose time has come; false when the far end is gone.
    bool deliver(Direction& d, Clock::time_point now) {
        char buffer[4096];
        size_t n = 0;
        while (n < d.line.size() && n < sizeof buffer && d.line[n].arrival <= now) {
            buffer[n] = d.line[n].byte;
            ++n;
        }
        if (n == 0) return true;
        const ssize_t written = ::write(d.to, buffer, n);
        // A full reader is no failure: the bytes stay queued for the next pass.
        if (written < 0) return errno == EAGAIN || errno == EINTR;
        // A write may take only part of the bytes; the rest keep their place at the front.
        d.line.erase(d.line.begin(), d.line.begin() + written);
        d.bytesOut += uint64_t(written);
        return true;
    }

    // Sleeps until the next arrival, at most 100 ms. Rounding down makes poll return early rather
    // than late, and an arrival already past gives 0.
    int nextWakeMs(Clock::time_point now) const {
        Clock::time_point next = now + std::chrono::milliseconds(100);
        for (const Direction* d : m_directions)
            if (!d->line.empty()) next = std::min(next, d->line.front().arrival);
        // Poll does not notice room appearing in the queue, so wake after half a buffer's time: 32
        // bytes at 9600 is about 33 ms.
        if (m_byteTime.count()) next = std::min(next, now + m_byteTime * int(kFifoBytes / 2));
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(next - now).count();
        return ms < 0 ? 0 : int(ms);
    }

    // How many bytes the line has taken from a direction's writer, and when (ms since the
    // start): the writer's pace, whether or not the reader keeps up.
    void noteTaken(const Direction& d, uint64_t n, Clock::time_point now) {
        if (!m_timeline) return;
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now - m_start).count();
        std::fprintf(m_timeline, "%c %llu %lld\n", d.name, (unsigned long long)(d.bytesIn + n), (long long)ms);
        std::fflush(m_timeline);
    }

    const RelaySettings& m_settings;
    Direction* m_directions[2];
    std::chrono::microseconds m_byteTime{0};
    std::chrono::milliseconds m_delay{0};
    Clock::time_point m_start = Clock::now();
    FILE* m_timeline = nullptr;
};

void writeStats(const RelaySettings& settings, const Direction& a, const Direction& b) {
    if (settings.statsFile.empty()) return;
    if (FILE* f = std::fopen(settings.statsFile.c_str(), "w")) {
        std::fprintf(f, "A in=%llu out=%llu faults=%llu\nB in=%llu out=%llu faults=%llu\n",
                     (unsigned long long)a.bytesIn, (unsigned long long)a.bytesOut,
                     (unsigned long long)a.faults.faults(), (unsigned long long)b.bytesIn,
                     (unsigned long long)b.bytesOut, (unsigned long long)b.faults.faults());
        std::fclose(f);
    }
}

} // namespace

int RunRelay(const RelaySettings& settings, const char* command, FaultyDirection& toProgram, FaultyDirection& toUs) {
    // Writing to a side that has gone then returns an error, which deliver() reports, instead of
    // ending this process.
    signal(SIGPIPE, SIG_IGN);
    int socket = -1;
    const pid_t pid = startProgram(command, socket);
    if (pid < 0) return 126;
    // With blocking descriptors, one stalled side would hold up the other direction too.
    nonBlocking(0);
    nonBlocking(1);
    nonBlocking(socket);
    Direction a('A', 0, socket, toProgram);
    Direction b('B', socket, 1, toUs);
    Relay relay(settings, a, b);
    while (b.open || !b.line.empty()) {
        const Clock::time_point now = Clock::now();
        // Delivery comes first so that mayRead() and nextWakeMs() see the queues as they are now.
        // Once our input has ended and reached the program, the relay stops even if the program is
        // still running.
        if (!relay.deliver(a, now) || !relay.deliver(b, now) || (!a.open && a.line.empty())) break;
        pollfd fds[2] = {{0, short(relay.mayRead(a, now) ? POLLIN : 0), 0},
                         {socket, short(relay.mayRead(b, now) ? POLLIN : 0), 0}};
        poll(fds, 2, relay.nextWakeMs(now));
        // Poll may have slept, and departures counted from the older time would lie too early.
        const Clock::time_point after = Clock::now();
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) relay.read(a, after);
        if (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) relay.read(b, after);
    }
    writeStats(settings, a, b);
    close(socket);
    int status = 0;
    // Zero means the program is still running: it is asked to end and then waited for, so no
    // zombie is left.
    if (waitpid(pid, &status, WNOHANG) == 0) {
        kill(pid, SIGTERM);
        waitpid(pid, &status, 0);
    }
    // A program ended by a signal, this SIGTERM included, has no exit code and is reported as 128.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}
