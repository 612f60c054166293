#pragma once
// The end of a wait that reads several lines: what arrives meanwhile (echoes, rings, line
// noise) does not make the wait longer than its time-out.

#include <chrono>
#include <cstdint>

class WaitDeadline {
public:
    // seconds 0: the wait has no time limit.
    explicit WaitDeadline(int16_t seconds)
        : m_unlimited(seconds <= 0), m_end(Clock::now() + std::chrono::seconds(seconds)) {}

    // The seconds to hand to the next read, to the nearest second: at least 1, or 0
    // without a limit.
    int16_t secondsLeft() const {
        if (m_unlimited) return 0;
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(m_end - Clock::now()).count();
        const auto left = (ms + 500) / 1000;
        return int16_t(left < 1 ? 1 : left);
    }

    bool expired() const { return !m_unlimited && Clock::now() >= m_end; }

private:
    using Clock = std::chrono::steady_clock;
    bool m_unlimited;
    Clock::time_point m_end;
};
