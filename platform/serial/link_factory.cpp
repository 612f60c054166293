#include "platform/serial/link_factory.h"

#include "platform/comm.h"

#include <cstring>

namespace plat::serial {

OpenResult openFailure(int16_t error, const std::string& what, int savedErrno) {
    OpenResult r;
    r.error = error;
    r.why = savedErrno ? what + ": " + std::strerror(savedErrno) : what;
    return r;
}

OpenResult openLink(const PortTarget& target, int portIndex) {
    switch (target.kind) {
    case PortKind::Device: return openDeviceLink(target.path);
    case PortKind::Modem: return openModemLink();
    case PortKind::Tcp: return openTcpLink(target.host, target.tcpPort, false);
    case PortKind::Telnet: return openTcpLink(target.host, target.tcpPort, true);
    case PortKind::Exec: return openExecLink(target.path);
    case PortKind::Pty: return openPtyLink(portIndex);
    case PortKind::Invalid: break;
    }
    return openFailure(ie::badId, "the port's mapping is not a known port kind", 0);
}

} // namespace plat::serial
