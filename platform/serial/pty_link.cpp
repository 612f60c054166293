// The "pty" kind: a pseudo-terminal whose other side's path is published for any program to
// attach to.

#include "platform/comm.h"
#include "platform/descriptor_watch.h"
#include "platform/serial/fd_channel.h"
#include "platform/serial/interval_timer.h"
#include "platform/serial/link_factory.h"
#include "platform/serial/pty_pair.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace plat::serial {

namespace {

void makeRaw(int fd) {
    termios t{};
    if (tcgetattr(fd, &t) != 0) return;
    cfmakeraw(&t);
    tcsetattr(fd, TCSANOW, &t);
}

} // namespace

// The "pty" kind: the line is up while a program holds the other side open. A hung-up
// master is not watched (it is always "ready"); a timer looks for the next program.
class PtyLink : public PortLink {
public:
    PtyLink(int master, std::string published)
        : m_channel(master), m_published(std::move(published)), m_attachTimer([this] { lookForAttached(); }) {
        if (!otherSideOpen()) m_channel.markHungUp(); // the line is down until a program attaches
    }

    ~PtyLink() override {
        m_channel.close();
        std::remove(m_published.c_str());
    }

    void startWatching(std::function<void()> wake) override {
        m_wake = wake;
        m_channel.startWatching(wake);
        m_attachTimer.start(kAttachPoll);
    }

    void receive(ByteRing& received) override { m_channel.readInto(received); }
    void send(ByteRing& toSend) override { m_channel.sendFrom(toSend); }
    size_t sendNow(const uint8_t* data, size_t count) override { return m_channel.sendNow(data, count); }
    size_t bufferedOutput() const override { return m_channel.pendingOutput(); }
    uint8_t modemStatus() const override { return m_channel.connected() ? uint8_t(ms::cts | ms::dsr | ms::rlsd) : 0; }
    void discardOutput() override { m_channel.discardOutput(); }
    void pauseReading(bool paused) override { m_channel.pauseReading(paused); }

private:
    static constexpr std::chrono::milliseconds kAttachPoll{250};

    void lookForAttached() {
        if (m_channel.connected() || !otherSideOpen()) return;
        m_channel.reattach();
        m_wake();
    }

    // A master reports a hang-up while no program has the other side open.
    bool otherSideOpen() const {
        pollfd p{m_channel.fd(), POLLIN, 0};
        return poll(&p, 1, 0) >= 0 && (p.revents & POLLHUP) == 0;
    }

    FdChannel m_channel;
    std::string m_published;
    std::function<void()> m_wake;
    IntervalTimer m_attachTimer;
};

OpenResult openPtyLink(int portIndex) {
    PtyPair pair;
    if (!openPtyPair(pair)) return openFailure("cannot create a pseudo-terminal", errno);
    // Raw once, for whoever attaches: the settings stay with the pseudo-terminal.
    const int slave = ::open(pair.slavePath.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave < 0) {
        ::close(pair.master);
        return openFailure("cannot open " + pair.slavePath, errno);
    }
    makeRaw(slave);
    ::close(slave);
    const std::string published = publishDirectory() + "/COM" + std::to_string(portIndex + 1) + ".pty";
    FILE* f = std::fopen(published.c_str(), "w");
    if (!f) {
        ::close(pair.master);
        return openFailure("cannot write " + published, errno);
    }
    std::fprintf(f, "%s\n", pair.slavePath.c_str());
    std::fclose(f);
    OpenResult r;
    r.link = std::make_unique<PtyLink>(pair.master, published);
    return r;
}

} // namespace plat::serial
