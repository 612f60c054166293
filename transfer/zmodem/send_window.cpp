/*
 * Spaces out the sender's requests for acknowledgement and sizes its window by how fast they are
 * answered. Each request is queued with its end and time; an acknowledged position removes those
 * it covers, and the window doubles when the newest of them took under 10 ms.
 */
#include "transfer/zmodem/send_window.h"

#include "transfer/zmodem/zmodem_states.h"

#include <algorithm>

namespace {

constexpr int32_t kLargestWindow = 65536;
// An acknowledgement back within this time: the line is faster than the window.
constexpr auto kQuickAnswer = std::chrono::milliseconds(10);

} // namespace

void SendWindow::restart(int32_t position) {
    m_acked = position;
    m_nextAck = position + kZAckEvery;
    m_size = kZWindow;
    m_pendingCount = 0;
}

void SendWindow::asked(int32_t end) {
    // The gap grows with the window: at 65536 bytes requests are at least 16384 apart.
    m_nextAck = end + std::max(kZAckEvery, m_size / 4);
    if (m_pendingCount == kPending) return; // answers to these are still counted, not timed
    m_pendingEnd[m_pendingCount] = end;
    m_pendingAt[m_pendingCount] = Clock::now();
    ++m_pendingCount;
}

void SendWindow::acknowledged(int32_t position) {
    if (position <= m_acked) return;
    m_acked = position;
    int answered = 0;
    while (answered < m_pendingCount && m_pendingEnd[answered] <= position) ++answered;
    if (answered == 0) return;
    const auto waited = Clock::now() - m_pendingAt[answered - 1];
    std::copy(m_pendingEnd + answered, m_pendingEnd + m_pendingCount, m_pendingEnd);
    std::copy(m_pendingAt + answered, m_pendingAt + m_pendingCount, m_pendingAt);
    m_pendingCount -= answered;
    if (waited < kQuickAnswer) m_size = std::min(m_size * 2, kLargestWindow);
}
