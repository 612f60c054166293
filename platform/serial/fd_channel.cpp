#include "platform/serial/fd_channel.h"

#include "platform/serial/tcp_connect.h"

#include <cerrno>
#include <unistd.h>

namespace plat::serial {

namespace {

// At most this much is read per wake-up, so a flood cannot starve the rest of the program.
constexpr size_t kChunk = 64 * 1024;
constexpr size_t kMaxPendingOutput = 64 * 1024;
// Our own data never fills more than twice kMaxPendingOutput of the output (every byte
// doubled by telnet); telnet replies wait behind it. Past this much, a far side that sends
// requests is not reading their replies, and we stop reading it until it does.
constexpr size_t kMaxTelnetBacklog = 2 * kMaxPendingOutput + 16 * 1024;

bool wouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK || error == EINTR; }

} // namespace

FdChannel::FdChannel(int fd, bool telnet) : m_fd(fd) {
    if (telnet) {
        m_telnet = std::make_unique<TelnetCodec>();
        m_telnet->setTerminal(currentTerminalShape());
        m_telnet->negotiate();
        m_out += m_telnet->takeRaw();
    }
}

FdChannel::~FdChannel() { close(); }

void FdChannel::close() {
    if (m_watch) unwatchDescriptor(m_watch);
    m_watch = 0;
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    m_out.clear();
}

void FdChannel::startWatching(std::function<void()> wake) {
    m_wake = wake;
    if (m_fd < 0 || m_hungUp) return;
    m_watch = watchDescriptor(m_fd, WatchFor::Read, [this, wake](bool, bool writable) {
        if (writable) writePending();
        wake();
    });
    updateWatch();
}

void FdChannel::reattach() {
    if (m_fd < 0 || !m_hungUp) return;
    m_hungUp = false;
    if (m_wake) startWatching(m_wake);
}

void FdChannel::pauseReading(bool paused) {
    if (paused == m_readPaused) return;
    m_readPaused = paused;
    updateWatch();
}

void FdChannel::updateWatch() {
    if (!m_watch) return;
    const unsigned what = (m_readPaused || telnetBacklogFull() ? 0u : unsigned(WatchFor::Read)) |
        (m_out.empty() && !m_queueWaiting ? 0u : unsigned(WatchFor::Write));
    setWatchFor(m_watch, WatchFor(what));
}

void FdChannel::markHungUp() {
    m_hungUp = true;
    m_out.clear();
    if (m_watch) unwatchDescriptor(m_watch);
    m_watch = 0;
}

bool FdChannel::telnetBacklogFull() const { return m_telnet && m_out.size() >= kMaxTelnetBacklog; }

void FdChannel::readSome(std::vector<uint8_t>& out, size_t limit) {
    if (!connected() || limit == 0 || telnetBacklogFull()) return;
    uint8_t raw[kChunk];
    size_t want = std::min(limit, kChunk);
    if (m_telnet) { // a read never passes the urgent mark, so all of it lies before the mark or is the mark
        const bool urgent = urgentDataPending(m_fd);
        m_telnet->setSynch(urgent);
        if (urgent && atUrgentMark(m_fd)) want = 1; // the mark alone: the synch ends behind it
    }
    const ssize_t n = ::read(m_fd, raw, want);
    if (n == 0 || (n < 0 && !wouldBlock(errno))) {
        markHungUp(); // end of file, or EIO from a master whose other side closed
        return;
    }
    if (n < 0) return;
    if (!m_telnet) {
        out.insert(out.end(), raw, raw + n);
        return;
    }
    m_telnet->decode(raw, size_t(n), out);
    passTelnetOutput();
}

void FdChannel::readInto(ByteRing& received) {
    if (m_telnet) {
        std::vector<uint8_t> data;
        readSome(data, received.room());
        received.push(data.data(), data.size());
        return;
    }
    size_t length = 0;
    uint8_t* free = received.freePiece(length);
    if (!connected() || length == 0) return;
    const ssize_t n = ::read(m_fd, free, std::min(length, kChunk));
    if (n == 0 || (n < 0 && !wouldBlock(errno)))
        markHungUp();
    else if (n > 0)
        received.commit(size_t(n));
}

void FdChannel::send(const uint8_t* data, size_t count) {
    if (!connected()) return;
    if (m_telnet) {
        m_telnet->encode(data, count);
        m_out += m_telnet->takeRaw();
    } else {
        m_out.append(reinterpret_cast<const char*>(data), count);
    }
    writePending();
}

void FdChannel::sendFrom(ByteRing& toSend) {
    if (!connected()) {
        toSend.clear(); // nobody is listening: the bytes are gone, as on a dead line
        return;
    }
    writePending();
    if (!m_telnet && m_out.empty()) { // straight from the queue, without a copy
        size_t length = 0;
        while (connected() && !toSend.empty()) {
            const uint8_t* piece = toSend.frontPiece(length);
            const ssize_t n = ::write(m_fd, piece, length);
            if (n < 0 && !wouldBlock(errno)) markHungUp();
            if (n <= 0) break;
            toSend.drop(size_t(n));
            if (size_t(n) < length) break; // the far side is full: the watch says when it takes more
        }
        m_queueWaiting = connected() && !toSend.empty();
        updateWatch();
        return;
    }
    uint8_t chunk[kChunk];
    while (!toSend.empty() && m_out.size() < kMaxPendingOutput) {
        const size_t n = toSend.pop(chunk, std::min(sizeof chunk, kMaxPendingOutput - m_out.size()));
        send(chunk, n);
        if (!m_out.empty()) break; // the far side is full; the rest waits in the queue
    }
    m_queueWaiting = connected() && !toSend.empty();
    writePending();
}

size_t FdChannel::sendNow(const uint8_t* data, size_t count) {
    if (!connected() || m_telnet || !m_out.empty() || count == 0) return 0;
    const ssize_t n = ::write(m_fd, data, count);
    if (n < 0 && !wouldBlock(errno)) markHungUp();
    return n > 0 ? size_t(n) : 0;
}

void FdChannel::sendTelnetBreak() {
    if (!m_telnet || !connected()) return;
    m_telnet->sendBreak();
    passTelnetOutput();
}

void FdChannel::setTelnetTerminal(const TerminalShape& shape) {
    if (!m_telnet || !connected()) return;
    m_telnet->setTerminal(shape);
    passTelnetOutput();
}

void FdChannel::passTelnetOutput() {
    m_out += m_telnet->takeRaw();
    writePending();
}

void FdChannel::writePending() {
    while (connected() && !m_out.empty()) {
        const ssize_t n = ::write(m_fd, m_out.data(), m_out.size());
        if (n < 0) {
            if (!wouldBlock(errno)) markHungUp();
            break;
        }
        const bool full = size_t(n) < m_out.size();
        m_out.erase(0, size_t(n));
        if (full) break; // as above: no second try that would only find it full
    }
    updateWatch();
}

} // namespace plat::serial
