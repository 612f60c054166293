// The "device" kind: a real serial line through the kernel's tty driver. termios2 sets any
// speed (14400 too); the modem lines come from the modem-status ioctls and line errors
// from the kernel's interrupt counters.

#include "platform/comm.h"
#include "platform/serial/fd_channel.h"
#include "platform/serial/interval_timer.h"
#include "platform/serial/line_termios.h"
#include "platform/serial/link_factory.h"

#include <asm/termbits.h>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <grp.h>
#include <linux/serial.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat::serial {

namespace {

// How often the modem lines are looked at: the kernel tells of their changes only to a
// blocked waiter, and a dropped carrier must show within a second.
constexpr std::chrono::milliseconds kLinePoll{250};

class DeviceLink : public PortLink {
public:
    explicit DeviceLink(int fd) : m_channel(fd), m_lineTimer([this] { m_wake(); }) { readCounters(m_counters); }

    // The line is left as others may open it: the exclusive use set at open ends.
    ~DeviceLink() override { ioctl(m_channel.fd(), TIOCNXCL); }

    void startWatching(std::function<void()> wake) override {
        m_wake = wake;
        m_channel.startWatching(wake);
        m_lineTimer.start(kLinePoll); // each expiry: the driver looks at the lines again
    }

    void receive(ByteRing& received) override { m_channel.readInto(received); }
    void send(ByteRing& toSend) override { m_channel.sendFrom(toSend); }
    size_t sendNow(const uint8_t* data, size_t count) override { return m_channel.sendNow(data, count); }

    size_t bufferedOutput() const override {
        int queued = 0;
        ioctl(m_channel.fd(), TIOCOUTQ, &queued);
        return m_channel.pendingOutput() + size_t(queued > 0 ? queued : 0);
    }

    uint8_t modemStatus() const override {
        int lines = 0;
        if (!m_channel.connected() || ioctl(m_channel.fd(), TIOCMGET, &lines) != 0) return 0;
        uint8_t status = 0;
        if (lines & TIOCM_CTS) status |= ms::cts;
        if (lines & TIOCM_DSR) status |= ms::dsr;
        if (lines & TIOCM_RNG) status |= ms::ring;
        if (lines & TIOCM_CAR) status |= ms::rlsd;
        return status;
    }

    bool lineGone() const override { return !m_channel.connected(); }

    uint16_t takeLineErrors() override {
        serial_icounter_struct now{};
        if (!readCounters(now)) return 0; // no counters (a pseudo-terminal mapped as a device): no line errors
        uint16_t errors = 0;
        if (now.buf_overrun != m_counters.buf_overrun) errors |= ce::rxOver;
        if (now.overrun != m_counters.overrun) errors |= ce::overrun;
        if (now.parity != m_counters.parity) errors |= ce::rxParity;
        if (now.frame != m_counters.frame) errors |= ce::frame;
        if (now.brk != m_counters.brk) errors |= ce::breakSeen;
        m_counters = now;
        return errors;
    }

    int16_t apply(const LineSettings& s) override {
        termios2 current{};
        if (ioctl(m_channel.fd(), TCGETS2, &current) != 0) return ie::hardware;
        const termios2 wanted = lineTermios(s, current);
        return ioctl(m_channel.fd(), TCSETS2, &wanted) == 0 ? 0 : ie::baudRate;
    }

    // What the driver holds; a line without modem lines (a pseudo-terminal) keeps what was set.
    uint8_t outputLines(uint8_t asSet) const override {
        int lines = 0;
        if (ioctl(m_channel.fd(), TIOCMGET, &lines) != 0) return asSet;
        return uint8_t(((lines & TIOCM_DTR) ? ol::dtr : 0) | ((lines & TIOCM_RTS) ? ol::rts : 0));
    }

    void setDtr(bool on) override { setLine(TIOCM_DTR, on); }
    void setRts(bool on) override { setLine(TIOCM_RTS, on); }
    void setBreak(bool on) override { ioctl(m_channel.fd(), on ? TIOCSBRK : TIOCCBRK); }

    void pauseReading(bool paused) override { m_channel.pauseReading(paused); }

    void discardOutput() override {
        m_channel.discardOutput();
        ioctl(m_channel.fd(), TCFLSH, TCOFLUSH);
    }

private:
    bool readCounters(serial_icounter_struct& c) const { return ioctl(m_channel.fd(), TIOCGICOUNT, &c) == 0; }

    void setLine(int bit, bool on) { ioctl(m_channel.fd(), on ? TIOCMBIS : TIOCMBIC, &bit); }

    FdChannel m_channel;
    serial_icounter_struct m_counters{};
    std::function<void()> m_wake;
    IntervalTimer m_lineTimer;
};

// A failed open in words a user can act on: the group that may use the device, or the
// adapter that is not plugged in behind a link such as /dev/serial/by-id/....
OpenResult deviceOpenFailure(const std::string& path, int error) {
    struct stat device {};
    if ((error == EACCES || error == EPERM) && stat(path.c_str(), &device) == 0) {
        const group* owners = getgrgid(device.st_gid);
        if (owners && device.st_gid != 0)
            return openRefusal(portErrorOf(error),
                               path + ": permission denied; join the group \"" + owners->gr_name +
                                   "\" to use it (sudo usermod -aG " + owners->gr_name + " $USER), then log in again");
    }
    if (error == ENOENT) {
        char target[PATH_MAX];
        const ssize_t length = readlink(path.c_str(), target, sizeof target - 1);
        if (length > 0)
            return openRefusal(portErrorOf(error),
                               path + " points to " + std::string(target, size_t(length)) +
                                   ", which is not there: is the device plugged in?");
    }
    return openFailure(path, error);
}

} // namespace

OpenResult openDeviceLink(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return deviceOpenFailure(path, errno);
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return openRefusal(ie::open, path + " is in use by another program");
    }
    termios2 t{};
    if (ioctl(fd, TCGETS2, &t) != 0) {
        const int error = errno;
        ::close(fd);
        return openFailure(path + " is not a serial line", error);
    }
    ioctl(fd, TIOCEXCL);
    t.c_cflag &= ~unsigned(HUPCL); // closing must not drop DTR unless the program does
    ioctl(fd, TCSETS2, &t);
    OpenResult r;
    auto link = std::make_unique<DeviceLink>(fd);
    link->apply(LineSettings{});
    r.link = std::move(link);
    return r;
}

} // namespace plat::serial
