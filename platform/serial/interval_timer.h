#pragma once
// A timer descriptor the message queue watches: a link's periodic look at its lines, or a
// grace period. The callback runs from inside the queue's pump, on the one thread, once per
// expiry however many periods passed meanwhile; it may stop, re-arm or delete the timer.

#include "platform/descriptor_watch.h"

#include <chrono>
#include <functional>

namespace plat::serial {

class IntervalTimer {
public:
    explicit IntervalTimer(std::function<void()> onExpiry);
    ~IntervalTimer();
    IntervalTimer(const IntervalTimer&) = delete;
    IntervalTimer& operator=(const IntervalTimer&) = delete;

    // Expires after period, then every period again (Repeat) or only once (Once).
    enum class Mode { Repeat, Once };
    void start(std::chrono::milliseconds period, Mode mode = Mode::Repeat);
    void stop();
    bool running() const { return m_running; }

private:
    void onReadable();

    std::function<void()> m_onExpiry;
    int m_fd = -1;
    WatchId m_watch = 0;
    bool m_running = false;
    bool m_repeating = false;
};

} // namespace plat::serial
