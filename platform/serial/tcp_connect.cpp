/*
 * Makes outgoing and incoming TCP sockets, all non-blocking and closed on exec. An outgoing call
 * is started, waited on until writable, then asked for its outcome; connectTcp does all three
 * steps, while other callers can start and finish by themselves. On failure the descriptor and the
 * address list are released here, so the caller gets only -1 and a reason.
 */
#include "platform/serial/tcp_connect.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace plat::serial {

namespace {

void tuneSocket(int fd) {
    const int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    setsockopt(fd, SOL_SOCKET, SO_OOBINLINE, &one, sizeof one); // urgent bytes stay in the data, none is lost
}

// The first stream address of host:service (free it with freeaddrinfo), or nullptr with
// the reason in why.
addrinfo* resolve(const std::string& host, const std::string& service, int flags, std::string& why) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = flags;
    addrinfo* found = nullptr;
    if (const int rc = getaddrinfo(host.c_str(), service.c_str(), &hints, &found); rc != 0) {
        why = host + ": " + gai_strerror(rc);
        return nullptr;
    }
    return found;
}

int openSocket(const addrinfo& address) {
    // Setting both flags at creation leaves no moment in which another thread's fork and exec
    // could inherit the socket.
    return socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, address.ai_protocol);
}

} // namespace

int startTcpConnect(const std::string& host, int port, std::string& why) {
    const std::string service = std::to_string(port);
    addrinfo* found = resolve(host, service, 0, why);
    if (!found) return -1;
    const int fd = openSocket(*found);
    if (fd < 0) {
        why = std::string("socket: ") + std::strerror(errno);
        freeaddrinfo(found);
        return -1;
    }
    // A non-blocking connect normally answers EINPROGRESS, which means the attempt is under way;
    // other errors end it here.
    if (connect(fd, found->ai_addr, found->ai_addrlen) != 0 && errno != EINPROGRESS) {
        // The reason is built before close, which could change errno.
        why = host + ":" + service + ": " + std::strerror(errno);
        ::close(fd);
        freeaddrinfo(found);
        return -1;
    }
    freeaddrinfo(found);
    tuneSocket(fd);
    return fd;
}

int finishTcpConnect(int fd) {
    int error = 0;
    socklen_t length = sizeof error;
    // The outcome of a connection made in the background is kept as the socket's pending error,
    // and reading it also clears it. Ask once per attempt.
    if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) return errno;
    return error;
}

int connectTcp(const std::string& host, int port, std::string& why) {
    const int fd = startTcpConnect(host, port, why);
    if (fd < 0) return -1;
    pollfd p{fd, POLLOUT, 0};
    const int ready = poll(&p, 1, kConnectTimeoutMs);
    // A refused connection makes the socket ready just as a successful one does, so readiness
    // alone proves nothing and the socket's error decides.
    const int error = ready == 1 ? finishTcpConnect(fd) : ETIMEDOUT;
    if (error != 0) {
        why = host + ":" + std::to_string(port) + ": " + std::strerror(error);
        ::close(fd);
        return -1;
    }
    return fd;
}

bool urgentDataPending(int fd) {
    pollfd p{fd, POLLPRI, 0};
    // The zero timeout makes this a mere look: it neither waits nor reads anything.
    return poll(&p, 1, 0) == 1 && (p.revents & POLLPRI) != 0;
}

bool atUrgentMark(int fd) { return sockatmark(fd) == 1; }

int listenTcp(const std::string& host, int port, std::string& why) {
    const std::string service = std::to_string(port);
    addrinfo* found = resolve(host, service, AI_PASSIVE, why);
    if (!found) return -1;
    const int fd = openSocket(*found);
    const int one = 1;
    // Lets the port be bound again soon after a restart, while old connections on it are still in
    // TIME_WAIT.
    if (fd >= 0) setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (fd < 0 || bind(fd, found->ai_addr, found->ai_addrlen) != 0 || listen(fd, 4) != 0) {
        why = host + ":" + service + ": " + std::strerror(errno);
        if (fd >= 0) ::close(fd);
        freeaddrinfo(found);
        return -1;
    }
    freeaddrinfo(found);
    return fd;
}

int acceptTcp(int listener) {
    // On Linux an accepted socket does not inherit the listener's non-blocking mode, so the flags
    // are given again.
    const int fd = accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd >= 0) tuneSocket(fd);
    return fd;
}

} // namespace plat::serial
