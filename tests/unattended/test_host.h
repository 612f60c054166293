#pragma once
// A TCP host on a loopback port of its own, played by a forked child: it greets the caller
// with its banner, keeps what the caller sends up to the first carriage return (in a
// file), answers, and stays on the line until the caller hangs up. A host with no banner
// and no answer never says anything.

#include "tests/support/file_text.h"

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

class TestHost {
public:
    TestHost(const std::string& banner, const std::string& answer, const std::string& gotFile) : m_gotFile(gotFile) {
        const int listener = listenOnFreePort();
        if (listener < 0) return;
        m_pid = fork();
        if (m_pid == 0) serve(listener, banner, answer, gotFile);
        close(listener);
    }
    ~TestHost() {
        if (m_pid <= 0) return;
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
    TestHost(const TestHost&) = delete;
    TestHost& operator=(const TestHost&) = delete;

    bool listening() const { return m_pid > 0; }
    int port() const { return m_port; }
    // What the caller sent, up to and with the first carriage return.
    std::string got() const { return FileText(m_gotFile); }

private:
    // Bound to a port the system picks, so no other run or program holds it.
    int listenOnFreePort() {
        const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 1) != 0 ||
            getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            if (fd >= 0) close(fd);
            return -1;
        }
        m_port = ntohs(address.sin_port);
        return fd;
    }

    [[noreturn]] static void serve(int listener, const std::string& banner, const std::string& answer,
                                   const std::string& gotFile) {
        pollfd waiting{listener, POLLIN, 0};
        if (poll(&waiting, 1, 60000) != 1) _exit(1);
        const int caller = accept(listener, nullptr, nullptr);
        if (caller < 0) _exit(1);
        sendAll(caller, banner);
        std::string line;
        char c = 0;
        while (read(caller, &c, 1) == 1) {
            line += c;
            if (c == '\r') break;
        }
        if (FILE* f = std::fopen(gotFile.c_str(), "wb")) {
            std::fwrite(line.data(), 1, line.size(), f);
            std::fclose(f);
        }
        if (!line.empty() && line.back() == '\r') sendAll(caller, answer);
        while (read(caller, &c, 1) == 1) {}
        _exit(0);
    }

    static void sendAll(int fd, const std::string& text) {
        for (size_t sent = 0; sent < text.size();) {
            const ssize_t n = write(fd, text.data() + sent, text.size() - sent);
            if (n <= 0) return;
            sent += size_t(n);
        }
    }

    std::string m_gotFile;
    pid_t m_pid = -1;
    int m_port = 0;
};
