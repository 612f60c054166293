// The direct TCP kinds: "tcp:HOST:PORT" (raw) and "telnet:HOST:PORT".

#include "platform/serial/tcp_connect.h"

#include "platform/comm.h"
#include "platform/serial/link_factory.h"
#include "platform/serial/stream_link.h"

namespace plat::serial {

OpenResult openTcpLink(const std::string& host, int port, bool telnet) {
    std::string why;
    const int fd = connectTcp(host, port, why);
    if (fd < 0) return openRefusal(ie::hardware, why);
    OpenResult r;
    r.link = std::make_unique<StreamLink>(fd, telnet);
    return r;
}

} // namespace plat::serial
