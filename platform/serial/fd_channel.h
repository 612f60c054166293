#pragma once
// A non-blocking descriptor at the far end of a port (a tty, a pseudo-terminal master, a
// socket), optionally speaking telnet. It reads in bounded chunks, writes what the far side
// takes, watches for writing only while output waits, and when the far side hangs up it
// stops watching (a hung-up descriptor is always "ready") and reports itself gone.

#include "platform/descriptor_watch.h"
#include "platform/serial/byte_ring.h"
#include "platform/serial/telnet_codec.h"

#include <functional>
#include <memory>
#include <string>

namespace plat::serial {

class FdChannel {
public:
    FdChannel() = default;
    explicit FdChannel(int fd, bool telnet = false);
    ~FdChannel();
    FdChannel(const FdChannel&) = delete;
    FdChannel& operator=(const FdChannel&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    bool connected() const { return m_fd >= 0 && !m_hungUp; }
    int fd() const { return m_fd; }

    void startWatching(std::function<void()> wake);
    // The far side went, or is not there yet (a pseudo-terminal nobody holds): nothing is
    // watched until reattach().
    void markHungUp();
    // The far side is back (a program attached to a pseudo-terminal again): watch anew.
    void reattach();
    // Reads at most room bytes of data (after telnet decoding) into received.
    void readInto(ByteRing& received);
    // Reads at most limit data bytes into out.
    void readSome(std::vector<uint8_t>& out, size_t limit);
    // Takes what toSend holds and writes as much as the far side accepts.
    void sendFrom(ByteRing& toSend);
    // Writes what the descriptor takes of data now, when nothing of ours waits before it
    // and no telnet encoding is needed; answers how much.
    size_t sendNow(const uint8_t* data, size_t count);
    void send(const uint8_t* data, size_t count);
    size_t pendingOutput() const { return m_out.size(); }
    void discardOutput() { m_out.clear(); }
    void sendTelnetBreak();
    // Tells a telnet far side the terminal's type and size.
    void setTelnetTerminal(const TerminalShape& shape);
    void pauseReading(bool paused);
    // Closes the descriptor (the far side sees the hang-up).
    void close();

private:
    void writePending();
    void updateWatch();
    void passTelnetOutput();
    bool telnetBacklogFull() const;

    int m_fd = -1;
    bool m_hungUp = false;
    bool m_readPaused = false;
    bool m_queueWaiting = false; // the transmit queue holds bytes the descriptor did not take
    WatchId m_watch = 0;
    std::function<void()> m_wake;
    std::unique_ptr<TelnetCodec> m_telnet;
    std::string m_out; // bytes for the descriptor, already encoded
};

} // namespace plat::serial
