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

// The failure of a system call as an open result.
OpenResult openFailure(int16_t error, const std::string& what, int savedErrno);

} // namespace plat::serial
