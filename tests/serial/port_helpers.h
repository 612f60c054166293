#pragma once
// Helpers for driving the serial driver in tests: mapping a port, pumping the toolkit
// until data arrives, and simple far sides (a TCP listener, a telnet host).

#include "platform/comm.h"
#include "platform/eventwait.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace porttest {

inline void mapPort(int comNumber, const std::string& value) {
    setenv(("OSTRA_COM" + std::to_string(comNumber)).c_str(), value.c_str(), 1);
}

// Pumps the toolkit (descriptor callbacks) until done() or timeoutMs pass.
inline bool pumpUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
    plat::initToolkit();
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        plat::processToolkitEvents(5);
    }
    return true;
}

inline uint16_t inQueue(int16_t id) {
    uint8_t status[plat::kCommStatusBytes];
    plat::getCommError(id, status);
    return uint16_t(status[1] | (status[2] << 8));
}

inline uint16_t outQueue(int16_t id) {
    uint8_t status[plat::kCommStatusBytes];
    plat::getCommError(id, status);
    return uint16_t(status[3] | (status[4] << 8));
}

// Reads from the port until count bytes came (or the time ran out).
inline std::vector<uint8_t> readPort(int16_t id, size_t count, int timeoutMs = 5000) {
    std::vector<uint8_t> got;
    pumpUntil(
        [&] {
            uint8_t buffer[4096];
            const int16_t n = plat::readComm(id, buffer, int16_t(std::min(sizeof buffer, count - got.size())));
            if (n > 0) got.insert(got.end(), buffer, buffer + n);
            return got.size() >= count;
        },
        timeoutMs);
    return got;
}

// Reads from the port until the text contains want.
inline std::string readPortUntil(int16_t id, const std::string& want, int timeoutMs = 5000) {
    std::string got;
    pumpUntil(
        [&] {
            uint8_t buffer[512];
            const int16_t n = plat::readComm(id, buffer, sizeof buffer);
            if (n > 0) got.append(reinterpret_cast<char*>(buffer), size_t(n));
            return got.find(want) != std::string::npos;
        },
        timeoutMs);
    return got;
}

inline void writePort(int16_t id, const std::string& text) {
    plat::writeComm(id, reinterpret_cast<const uint8_t*>(text.data()), int16_t(text.size()));
}

inline std::vector<uint8_t> allByteValues() {
    std::vector<uint8_t> v(256);
    for (int i = 0; i < 256; ++i) v[size_t(i)] = uint8_t(i);
    return v;
}

// A TCP listener on 127.0.0.1 with an ephemeral port.
class Listener {
public:
    Listener();
    ~Listener();
    int port() const { return m_port; }
    // Waits for a connection; the accepted descriptor (blocking) or -1.
    int accept(int timeoutMs = 5000);

private:
    int m_fd = -1;
    int m_port = 0;
};

// A far side speaking telnet over a connected descriptor (through libtelnet).
class TelnetPeer {
public:
    explicit TelnetPeer(int fd);
    ~TelnetPeer();
    void send(const std::vector<uint8_t>& data);
    // Data bytes received (negotiation removed), waiting at most timeoutMs for count bytes
    // while the port side is pumped.
    std::vector<uint8_t> receive(size_t count, int timeoutMs = 5000);
    // Reads until the data contains text.
    std::string receiveUntil(const std::string& text, int timeoutMs = 5000);
    int fd() const { return m_fd; }
    struct Impl;

private:
    void pollOnce();
    Impl* m_impl;
    int m_fd;
};

// Connects to 127.0.0.1:port (blocking); -1 on failure.
int connectLoopback(int port);

// Reads what is available on fd (non-blocking), appending to out.
void drainFd(int fd, std::vector<uint8_t>& out);
// Reads from fd until count bytes, pumping the port side meanwhile.
std::vector<uint8_t> readFd(int fd, size_t count, int timeoutMs = 5000);

} // namespace porttest
