#pragma once
// A port kind without modem lines: one descriptor to the far side. The lines are derived:
// CTS, DSR and carrier are up while the far side is there.

#include "platform/serial/fd_channel.h"
#include "platform/serial/port_link.h"

#include <functional>

namespace plat::serial {

class StreamLink : public PortLink {
public:
    // onClose runs when the link goes (removes a published file, reaps a child).
    StreamLink(int fd, bool telnet, std::function<void()> onClose = {});
    ~StreamLink() override;

    void startWatching(std::function<void()> wake) override { m_channel.startWatching(std::move(wake)); }
    void receive(ByteRing& received) override { m_channel.readInto(received); }
    void send(ByteRing& toSend) override { m_channel.sendFrom(toSend); }
    size_t sendNow(const uint8_t* data, size_t count) override { return m_channel.sendNow(data, count); }
    size_t bufferedOutput() const override { return m_channel.pendingOutput(); }
    uint8_t modemStatus() const override;
    void setBreak(bool on) override;
    void discardOutput() override { m_channel.discardOutput(); }
    void pauseReading(bool paused) override { m_channel.pauseReading(paused); }
    void setTerminal(const TerminalShape& shape) override { m_channel.setTelnetTerminal(shape); }

private:
    FdChannel m_channel;
    std::function<void()> m_onClose;
};

} // namespace plat::serial
