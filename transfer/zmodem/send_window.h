#pragma once
// The sender's window: how far it may run ahead of the receiver's last acknowledged
// position. It starts small, so that after an error little has to be sent again, and
// grows while acknowledgements come back at once (a fast line, where a small window would
// leave it idle); a new position from the receiver makes it small again.

#include <chrono>
#include <cstdint>

class SendWindow {
public:
    // Goes on from position with the smallest window.
    void restart(int32_t position);
    bool full(int32_t position) const { return position - m_acked >= m_size; }
    // Whether the subpacket ending at end asks for an acknowledgement.
    bool wantsAck(int32_t end) const { return end >= m_nextAck; }
    // A subpacket asking for an acknowledgement, ending at end, went out now.
    void asked(int32_t end);
    // A ZACK for position came.
    void acknowledged(int32_t position);
    int32_t acked() const { return m_acked; }
    int32_t size() const { return m_size; }

private:
    using Clock = std::chrono::steady_clock;
    static constexpr int kPending = 64;
    int32_t m_acked = 0;
    int32_t m_nextAck = 0;
    int32_t m_size = 0;
    // The requests still unanswered: where each ended and when it went.
    int32_t m_pendingEnd[kPending] = {};
    Clock::time_point m_pendingAt[kPending] = {};
    int m_pendingCount = 0;
};
