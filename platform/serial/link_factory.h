#pragma once
// Opening the port kind a COM port is mapped to.

#include "platform/serial/port_link.h"
#include "platform/serial/port_mapping.h"

#include <memory>
#include <string>

namespace plat::serial {

struct OpenResult {
    std::unique_ptr<PortLink> link;
    int16_t error = 0; // an ie:: code when link is null
    std::string why; // the reason in words
};

OpenResult openLink(const PortTarget& target, int portIndex);

OpenResult openDeviceLink(const std::string& path);
OpenResult openTcpLink(const std::string& host, int port, bool telnet);
OpenResult openExecLink(const std::string& command);
OpenResult openPtyLink(int portIndex);
OpenResult openModemLink();

// The port error (an ie:: code) that a failed system call's errno stands for, for every
// port kind.
int16_t portErrorOf(int savedErrno);
// A failed system call as an open result: the port error its errno stands for, and the
// reason in words ("what: the system's text").
OpenResult openFailure(const std::string& what, int savedErrno);
// An open refused for a reason no errno tells.
OpenResult openRefusal(int16_t error, const std::string& why);

} // namespace plat::serial
