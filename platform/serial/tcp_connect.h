#pragma once
// TCP connections for the direct lines and the built-in modem.

#include <string>

namespace plat::serial {

// How long a connection attempt may take before it counts as unanswered.
inline constexpr int kConnectTimeoutMs = 5000;

// Connects (waiting at most kConnectTimeoutMs) and answers a non-blocking socket, or -1
// with the reason in why.
int connectTcp(const std::string& host, int port, std::string& why);

// Starts a non-blocking connection; answers the socket (connection in progress) or -1.
int startTcpConnect(const std::string& host, int port, std::string& why);
// For a socket from startTcpConnect that became writable: 0 connected, else the errno.
int finishTcpConnect(int fd);

// Whether urgent data has arrived that reading has not passed yet (the far side's telnet
// SYNCH), and whether the next byte to read is its mark. Sockets keep urgent data in line.
bool urgentDataPending(int fd);
bool atUrgentMark(int fd);

// A non-blocking socket listening on host:port, or -1.
int listenTcp(const std::string& host, int port, std::string& why);
// Accepts one waiting call (non-blocking socket) or answers -1.
int acceptTcp(int listener);

} // namespace plat::serial
