#include "platform/serial/program_ending.h"

#include "platform/descriptor_watch.h"
#include "platform/serial/interval_timer.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <memory>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace plat::serial {

namespace {

using Clock = std::chrono::steady_clock;

// A descriptor that turns readable when the process ends (through the system call: the C
// library's own header lacks C++ linkage in some versions).
int processDescriptor(pid_t pid) { return int(syscall(SYS_pidfd_open, pid, 0)); }

// How long a group has to end by itself after the hang-up.
constexpr std::chrono::milliseconds kGrace{500};

// One group on its way out. Its leader stays our child (a zombie at worst) until it is
// waited for, so the group's id names no other group meanwhile; once the leader is gone,
// any member still there keeps the id in use.
class Ending {
public:
    explicit Ending(pid_t leader) : m_leader(leader), m_grace([this] { onGraceOver(); }) {
        signalAll(SIGHUP);
        signalAll(SIGCONT); // a stopped member sees the hang-up too
        reapLeader();
        if (done()) return;
        m_pidfd = processDescriptor(m_leader);
        if (m_pidfd >= 0) m_watch = watchDescriptor(m_pidfd, WatchFor::Read, [this](bool, bool) { onLeaderEnded(); });
        m_grace.start(kGrace, IntervalTimer::Mode::Once);
    }

    ~Ending() {
        if (m_watch) unwatchDescriptor(m_watch);
        if (m_pidfd >= 0) ::close(m_pidfd);
    }

    Ending(const Ending&) = delete;
    Ending& operator=(const Ending&) = delete;

    bool done() const { return m_reaped && (m_killed || groupGone()); }

    // The program itself is ending: what the grace has left is waited for here, then the
    // rest of the group is killed.
    void finishNow() {
        if (!m_reaped && m_pidfd >= 0) {
            pollfd p{m_pidfd, POLLIN, 0};
            poll(&p, 1, int(std::max<Clock::rep>(0, millisecondsLeft())));
        }
        reapLeader();
        if (!done()) killGroup();
        waitForKilledLeader();
    }

private:
    long millisecondsLeft() const {
        return long(std::chrono::duration_cast<std::chrono::milliseconds>(m_deadline - Clock::now()).count());
    }

    bool groupGone() const { return kill(-m_leader, 0) != 0 && errno == ESRCH; }

    void reapLeader() {
        if (!m_reaped) m_reaped = waitpid(m_leader, nullptr, WNOHANG) == m_leader;
    }

    // The group, and the leader by itself should it have left its group: then waiting for
    // it cannot hang.
    void signalAll(int signal) {
        kill(-m_leader, signal);
        if (!m_reaped) kill(m_leader, signal);
    }

    void killGroup() {
        signalAll(SIGKILL);
        m_killed = true;
    }

    // Without a process descriptor to say when the killed leader is gone, it is waited for:
    // a killed process ends at once.
    void waitForKilledLeader() {
        if (!m_reaped) m_reaped = waitpid(m_leader, nullptr, 0) == m_leader;
    }

    void onLeaderEnded() {
        reapLeader();
        if (m_reaped) { // an ended process's descriptor stays readable
            unwatchDescriptor(m_watch);
            m_watch = 0;
        }
        forgetIfDone();
    }

    void onGraceOver() {
        reapLeader();
        if (!done()) killGroup();
        if (m_pidfd < 0) waitForKilledLeader();
        forgetIfDone();
    }

    void forgetIfDone();

    pid_t m_leader;
    Clock::time_point m_deadline = Clock::now() + kGrace;
    int m_pidfd = -1;
    WatchId m_watch = 0;
    IntervalTimer m_grace;
    bool m_reaped = false;
    bool m_killed = false;
};

// The groups still ending. When the program exits, they are finished first.
class Endings {
public:
    ~Endings() {
        for (const std::unique_ptr<Ending>& e : m_list) e->finishNow();
    }
    void add(std::unique_ptr<Ending> e) { m_list.push_back(std::move(e)); }
    void remove(const Ending* e) {
        std::erase_if(m_list, [e](const std::unique_ptr<Ending>& held) { return held.get() == e; });
    }

private:
    std::vector<std::unique_ptr<Ending>> m_list;
};

Endings& endings() {
    static Endings list;
    return list;
}

void Ending::forgetIfDone() {
    if (done()) endings().remove(this); // last: this is gone afterwards
}

} // namespace

void endProgramGroup(pid_t leader) {
    auto ending = std::make_unique<Ending>(leader);
    if (!ending->done()) endings().add(std::move(ending));
}

} // namespace plat::serial
