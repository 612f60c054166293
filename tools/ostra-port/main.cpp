// ostra-port COMn[:speed,parity,data,stop]: opens a port through the program's serial
// driver and port mapping, copies standard input to the port and the port to standard
// output until the input ends and the port has been quiet for a second.

#include "platform/comm.h"
#include "platform/eventwait.h"
#include "platform/descriptor_watch.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr uint16_t kQueueSize = 16384;
constexpr auto kQuietTime = std::chrono::seconds(1);

void usage() {
    std::fprintf(stderr, "usage: ostra-port COMn[:speed,parity,data,stop]   e.g. ostra-port COM1:9600,N,8,1\n");
}

// Applies "COMn:9600,N,8,1" to the open port; false with a message when it is not valid.
bool applyModeText(const std::string& text) {
    uint8_t block[plat::dcb::size] = {};
    block[plat::dcb::flags] = uint8_t(plat::dcbFlag::binary);
    const int16_t built = plat::buildCommDcb(text.c_str(), block);
    const int16_t applied = built == 0 ? plat::setCommState(block) : built;
    if (applied != 0) std::fprintf(stderr, "ostra-port: %s: cannot set the line (error %d)\n", text.c_str(), applied);
    return applied == 0;
}

bool writeAll(int fd, const uint8_t* data, size_t count) {
    while (count > 0) {
        const ssize_t n = ::write(fd, data, count);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        count -= size_t(n);
    }
    return true;
}

uint16_t transmitQueue(int16_t id) {
    uint8_t status[plat::kCommStatusBytes];
    plat::getCommError(id, status);
    return uint16_t(status[3] | (status[4] << 8));
}

// Standard input, read when the toolkit's wait finds it readable and the port has taken
// all of the piece read before: the tool neither sleeps while input is ready nor reads
// (and spins) while the port is full.
struct Input {
    std::string pending; // read but not yet taken by the port
    bool ended = false;
    plat::WatchId watch = 0;
};

void readInput(Input& in) {
    if (!in.pending.empty()) return;
    char buffer[kQueueSize];
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n > 0) {
        in.pending.assign(buffer, size_t(n));
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        in.ended = true;
        plat::unwatchDescriptor(in.watch);
        in.watch = 0;
    }
}

// How long the wait may sleep: until the quiet time is up once everything was sent, else
// until the port or the input wakes it.
int waitMs(const Input& in, int16_t id, Clock::time_point lastActivity) {
    if (!in.ended || !in.pending.empty() || transmitQueue(id) != 0)
        return int(kQuietTime / std::chrono::milliseconds(1));
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(kQuietTime - (Clock::now() - lastActivity));
    return std::max(1, int(left.count()));
}

// Copies until the input ended, everything was sent and the port was quiet for a second.
int copyUntilQuiet(int16_t id) {
    Input in;
    auto lastActivity = Clock::now();
    in.watch = plat::watchDescriptor(STDIN_FILENO, plat::WatchFor::Read, [&](bool, bool) {
        readInput(in);
        lastActivity = Clock::now();
    });
    for (;;) {
        if (!in.pending.empty()) {
            const int16_t n =
                plat::writeComm(id, reinterpret_cast<const uint8_t*>(in.pending.data()), int16_t(in.pending.size()));
            if (n > 0) in.pending.erase(0, size_t(n));
        }
        if (in.watch) plat::setWatchFor(in.watch, in.pending.empty() ? plat::WatchFor::Read : plat::WatchFor(0));
        uint8_t received[kQueueSize];
        const int16_t n = plat::readComm(id, received, sizeof received);
        if (n > 0) {
            if (!writeAll(STDOUT_FILENO, received, size_t(n))) return 1;
            lastActivity = Clock::now();
        }
        if (in.ended && in.pending.empty() && transmitQueue(id) == 0 && Clock::now() - lastActivity >= kQuietTime)
            return 0;
        plat::processToolkitEvents(waitMs(in, id, lastActivity));
    }
}

} // namespace

int main(int argc, char** argv) {
    // A closed standard input reads as an empty one, and no descriptor opened later (the
    // toolkit's, the port's) takes its number.
    if (fcntl(STDIN_FILENO, F_GETFD) < 0) open("/dev/null", O_RDONLY);
    if (argc != 2) {
        usage();
        return 2;
    }
    const std::string arg = argv[1];
    const std::string portName = arg.substr(0, arg.find(':'));
    plat::initHeadlessToolkit();
    const int16_t id = plat::openComm(portName.c_str(), kQueueSize, kQueueSize);
    if (id < 0) {
        std::fprintf(stderr, "ostra-port: %s: %s (error %d)\n", portName.c_str(), plat::lastCommOpenError(), id);
        return 1;
    }
    if (arg.find(':') != std::string::npos && arg.size() > portName.size() + 1 && !applyModeText(arg)) {
        plat::closeComm(id);
        return 1;
    }
    const int rc = copyUntilQuiet(id);
    plat::closeComm(id);
    return rc;
}
