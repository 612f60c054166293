/*
 * Plain sockets and a libtelnet session play the far side of a call on the same thread that runs
 * the port under test. Waiting therefore goes through pumpUntil, whose conditions poll descriptors
 * with a zero timeout so that toolkit events can run between looks. For telnet, raw bytes go from
 * drainFd into telnet_recv, which calls onPeerEvent; that stores decoded data in Impl::data or
 * writes protocol bytes out, and the receive methods empty the store.
 */
#include "port_helpers.h"
#include "tests/support/loopback_listener.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <libtelnet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace porttest {

Listener::Listener() { m_fd = ListenOnLoopback(m_port, 4, SOCK_CLOEXEC); }

Listener::~Listener() { close(m_fd); }

int Listener::accept(int timeoutMs) {
    int fd = -1;
    pumpUntil(
        [&] {
            pollfd p{m_fd, POLLIN, 0};
            // Close-on-exec is not inherited from the listening socket, so it is asked for again;
            // otherwise a program started later would hold the call open.
            if (poll(&p, 1, 0) == 1) fd = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
            return fd >= 0;
        },
        timeoutMs);
    return fd;
}

int connectLoopback(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(uint16_t(port));
    if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

void drainFd(int fd, std::vector<uint8_t>& out) {
    pollfd p{fd, POLLIN, 0};
    while (poll(&p, 1, 0) == 1 && (p.revents & POLLIN)) {
        uint8_t buffer[4096];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        // At end of file poll keeps reporting POLLIN, so without this return the loop would spin.
        // The caller cannot tell a closed far side from a quiet one.
        if (n <= 0) return;
        out.insert(out.end(), buffer, buffer + n);
    }
}

std::vector<uint8_t> readFd(int fd, size_t count, int timeoutMs) {
    std::vector<uint8_t> got;
    pumpUntil(
        [&] {
            // This takes all there is, so the result can be longer than count; after a timeout it
            // is shorter.
            drainFd(fd, got);
            return got.size() >= count;
        },
        timeoutMs);
    return got;
}

struct TelnetPeer::Impl {
    telnet_t* telnet = nullptr;
    int fd = -1;
    std::vector<uint8_t> data;
};

namespace {
const telnet_telopt_t kPeerOptions[] = {
    {TELNET_TELOPT_BINARY, TELNET_WILL, TELNET_DO},
    {TELNET_TELOPT_SGA, TELNET_WILL, TELNET_DO},
    {-1, 0, 0},
};

void onPeerEvent(telnet_t*, telnet_event_t* e, void* user) {
    auto* impl = static_cast<TelnetPeer::Impl*>(user);
    if (e->type == TELNET_EV_DATA) impl->data.insert(impl->data.end(), e->data.buffer, e->data.buffer + e->data.size);
    // Replies made inside telnet_recv and data from telnet_send both come through here. A write
    // may take part of the buffer, hence the loop.
    if (e->type == TELNET_EV_SEND) {
        size_t done = 0;
        while (done < e->data.size) {
            const ssize_t n = write(impl->fd, e->data.buffer + done, e->data.size - done);
            if (n <= 0) break;
            done += size_t(n);
        }
    }
}
} // namespace

TelnetPeer::TelnetPeer(int fd) : m_impl(new Impl), m_fd(fd) {
    m_impl->fd = fd;
    m_impl->telnet = telnet_init(kPeerOptions, onPeerEvent, 0, m_impl);
}

TelnetPeer::~TelnetPeer() {
    // The session holds m_impl as its user pointer, so it is freed first. The descriptor passed to
    // the constructor is closed here too and must not be closed by the caller.
    telnet_free(m_impl->telnet);
    delete m_impl;
    close(m_fd);
}

void TelnetPeer::send(const std::vector<uint8_t>& data) {
    telnet_send(m_impl->telnet, reinterpret_cast<const char*>(data.data()), data.size());
}

void TelnetPeer::pollOnce() {
    std::vector<uint8_t> raw;
    drainFd(m_fd, raw);
    if (!raw.empty()) telnet_recv(m_impl->telnet, reinterpret_cast<const char*>(raw.data()), raw.size());
}

std::vector<uint8_t> TelnetPeer::receive(size_t count, int timeoutMs) {
    pumpUntil(
        [&] {
            pollOnce();
            return m_impl->data.size() >= count;
        },
        timeoutMs);
    std::vector<uint8_t> got = std::move(m_impl->data);
    // A moved-from vector has no guaranteed content; clearing it keeps these bytes out of the next
    // call.
    m_impl->data.clear();
    return got;
}

std::string TelnetPeer::receiveUntil(const std::string& text, int timeoutMs) {
    pumpUntil(
        [&] {
            pollOnce();
            // Searching everything kept so far also finds text that was split between two reads.
            return std::string(m_impl->data.begin(), m_impl->data.end()).find(text) != std::string::npos;
        },
        timeoutMs);
    std::string got(m_impl->data.begin(), m_impl->data.end());
    m_impl->data.clear();
    return got;
}

} // namespace porttest
