/*
 * Runs a callback from a monotonic kernel timer descriptor. The descriptor lives as long as the
 * object, and its watch is made by the first start() and kept through stop(), so later calls only
 * re-arm or disarm the kernel timer. Expiries arrive at onReadable().
 */
#include "platform/serial/interval_timer.h"

#include <cstdint>
#include <sys/timerfd.h>
#include <unistd.h>

namespace plat::serial {

namespace {

// 2500 ms becomes 2 s and 500000000 ns; the kernel refuses a nanosecond part of a full second or
// more.
timespec timespecOf(std::chrono::milliseconds period) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(period);
    return {time_t(seconds.count()), long(std::chrono::nanoseconds(period - seconds).count())};
}

} // namespace

IntervalTimer::IntervalTimer(std::function<void()> onExpiry) : m_onExpiry(std::move(onExpiry)) {
    m_fd = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
}

IntervalTimer::~IntervalTimer() {
    if (m_watch) unwatchDescriptor(m_watch);
    if (m_fd >= 0) ::close(m_fd);
}

void IntervalTimer::start(std::chrono::milliseconds period, Mode mode) {
    if (m_fd < 0) return;
    if (!m_watch) m_watch = watchDescriptor(m_fd, WatchFor::Read, [this](bool, bool) { onReadable(); });
    const timespec every = timespecOf(period);
    // The first field is the interval, and zero there makes the timer expire once.
    const itimerspec spec{mode == Mode::Repeat ? every : timespec{}, every};
    timerfd_settime(m_fd, 0, &spec, nullptr);
    m_running = true;
    m_repeating = mode == Mode::Repeat;
}

void IntervalTimer::stop() {
    if (!m_running) return;
    const itimerspec disarmed{};
    timerfd_settime(m_fd, 0, &disarmed, nullptr);
    m_running = false;
}

void IntervalTimer::onReadable() {
    uint64_t expirations = 0;
    if (::read(m_fd, &expirations, sizeof expirations) <= 0) return; // disarmed or re-armed meanwhile
    // Cleared before the callback runs, so a start() made inside it keeps its running state.
    if (!m_repeating) m_running = false;
    const std::function<void()> onExpiry = m_onExpiry; // the callback may stop, re-arm or delete the timer
    onExpiry();
}

} // namespace plat::serial
