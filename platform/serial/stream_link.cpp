/*
 * Derives the modem lines from the channel's connection and runs the owner's closing step last.
 */
#include "platform/serial/stream_link.h"

#include "platform/comm.h"

namespace plat::serial {

StreamLink::StreamLink(int fd, bool telnet, std::function<void()> onClose)
    : m_channel(fd, telnet), m_onClose(std::move(onClose)) {}

StreamLink::~StreamLink() {
    m_channel.close();
    if (m_onClose) m_onClose();
}

uint8_t StreamLink::modemStatus() const { return m_channel.connected() ? uint8_t(ms::cts | ms::dsr | ms::rlsd) : 0; }

void StreamLink::setBreak(bool on) {
    // Only switching the break on sends something; switching it off does nothing.
    if (on) m_channel.sendTelnetBreak();
}

} // namespace plat::serial
