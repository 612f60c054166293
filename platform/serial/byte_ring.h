#pragma once
// A fixed-size ring of bytes: the driver's receive and transmit queues.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace plat::serial {

class ByteRing {
public:
    explicit ByteRing(size_t capacity = 0) : m_data(capacity) {}

    size_t size() const { return m_size; }
    size_t capacity() const { return m_data.size(); }
    size_t room() const { return m_data.size() - m_size; }
    bool empty() const { return m_size == 0; }
    void clear() { m_head = m_size = 0; }

    // Appends as much of data as fits; answers how much.
    size_t push(const uint8_t* data, size_t count) {
        count = std::min(count, room());
        if (count == 0) return 0;
        size_t tail = (m_head + m_size) % capacityOrOne();
        size_t first = std::min(count, m_data.size() - tail);
        std::memcpy(m_data.data() + tail, data, first);
        std::memcpy(m_data.data(), data + first, count - first);
        m_size += count;
        return count;
    }

    // Puts one byte in front of everything queued; false when full.
    bool pushFront(uint8_t c) {
        if (room() == 0) return false;
        m_head = (m_head + m_data.size() - 1) % m_data.size();
        m_data[m_head] = c;
        ++m_size;
        return true;
    }

    // Copies up to count bytes from the front without removing them.
    size_t peek(uint8_t* out, size_t count) const {
        count = std::min(count, m_size);
        if (count == 0) return 0;
        size_t first = std::min(count, m_data.size() - m_head);
        std::memcpy(out, m_data.data() + m_head, first);
        std::memcpy(out + first, m_data.data(), count - first);
        return count;
    }

    void drop(size_t count) {
        count = std::min(count, m_size);
        m_head = (m_head + count) % capacityOrOne();
        m_size -= count;
        if (m_size == 0) m_head = 0; // an empty ring starts over, so its free space is in one piece
    }

    // The queued bytes that lie in one piece at the front (for writing them out directly).
    const uint8_t* frontPiece(size_t& length) const {
        length = std::min(m_size, m_data.size() - m_head);
        return m_data.data() + m_head;
    }

    // The free space that lies in one piece after the last byte (for reading into it);
    // commit() then adds what was put there.
    uint8_t* freePiece(size_t& length) {
        const size_t tail = (m_head + m_size) % capacityOrOne();
        length = tail >= m_head && m_size < m_data.size() ? m_data.size() - tail : room();
        return m_data.data() + tail;
    }
    void commit(size_t count) { m_size += std::min(count, room()); }

    size_t pop(uint8_t* out, size_t count) {
        count = peek(out, count);
        drop(count);
        return count;
    }

private:
    size_t capacityOrOne() const { return m_data.empty() ? 1 : m_data.size(); }

    std::vector<uint8_t> m_data;
    size_t m_head = 0;
    size_t m_size = 0;
};

} // namespace plat::serial
