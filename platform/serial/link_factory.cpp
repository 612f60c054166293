/*
 * Picks the opener for a port's kind and gives failures one form: an OpenResult with a null link,
 * an ie:: code and a reason.
 */
#include "platform/serial/link_factory.h"

#include "platform/comm.h"

#include <cerrno>
#include <cstring>

namespace plat::serial {

int16_t portErrorOf(int savedErrno) {
    switch (savedErrno) {
    case EBUSY: return ie::open; // another program holds the line
    case ENOMEM: return ie::memory;
    default: return ie::hardware; // the device or the far side is not there (for us)
    }
}

// The errno comes in as an argument, so building the text cannot change it. EBUSY, for example,
// yields ie::open and the system's busy text.
OpenResult openFailure(const std::string& what, int savedErrno) {
    return openRefusal(portErrorOf(savedErrno), what + ": " + std::strerror(savedErrno));
}

OpenResult openRefusal(int16_t error, const std::string& why) {
    OpenResult r;
    r.error = error;
    r.why = why;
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
    // Reached for Invalid and for a value outside the enumeration, so neither returns a null link
    // with error 0.
    return openRefusal(ie::badId, "the port's mapping is not a known port kind");
}

} // namespace plat::serial
