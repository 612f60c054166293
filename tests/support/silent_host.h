#pragma once
// A host on 127.0.0.1 that never answers: its queue of calls is full, so a further call's
// connection request goes unanswered, as a line that rings on and on.

#include "tests/support/loopback_listener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

class SilentHost {
public:
    SilentHost() {
        m_listener = ListenOnLoopback(m_port, 0);
        for (int& fd : m_queued) {
            fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            a.sin_port = htons(uint16_t(m_port));
            connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        }
        usleep(100000);
    }
    ~SilentHost() {
        for (int fd : m_queued) close(fd);
        close(m_listener);
    }
    int port() const { return m_port; }

private:
    int m_listener = -1, m_port = 0;
    int m_queued[3] = {-1, -1, -1};
};
