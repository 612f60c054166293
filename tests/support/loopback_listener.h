#pragma once
// A test host's listening socket: TCP on 127.0.0.1, at a port the system picks so tests that
// run at once never meet.

#include <arpa/inet.h>
#include <cstdint>
#include <netinet/in.h>
#include <sys/socket.h>

// The listening descriptor (-1 when it cannot be made); port is set to the port it got.
// Extra socket flags (SOCK_NONBLOCK, SOCK_CLOEXEC) go in flags.
inline int ListenOnLoopback(int& port, int backlog = 4, int flags = 0) {
    const int fd = socket(AF_INET, SOCK_STREAM | flags, 0);
    if (fd < 0) return -1;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof a;
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(fd, backlog) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length) != 0)
        return -1;
    port = ntohs(a.sin_port);
    return fd;
}
