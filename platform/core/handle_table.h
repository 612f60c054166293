#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace plat {

// Slot i holds the record with handle i; slot 0 stays empty, as handle 0 names nothing.
// Handles are handed out round the table so a stale handle is unlikely to name a new
// record soon.
template <class Handle, class Record>
class HandleTable {
public:
    // Makes a record from `args` in the next free slot; Handle::None when all are taken.
    template <class... Args>
    Handle add(Args&&... args) {
        for (unsigned tries = 0; tries < 65535; ++tries) {
            m_lastHandle = uint16_t(m_lastHandle == 65535 ? 1 : m_lastHandle + 1);
            if (m_lastHandle >= m_entries.size()) m_entries.resize(size_t(m_lastHandle) + 1);
            if (!m_entries[m_lastHandle]) {
                m_entries[m_lastHandle] = std::make_unique<Record>(std::forward<Args>(args)...);
                return Handle(m_lastHandle);
            }
        }
        return Handle::None;
    }

    Record* find(Handle handle) const {
        size_t i = size_t(handle);
        return i < m_entries.size() ? m_entries[i].get() : nullptr;
    }

    void remove(Handle handle) {
        size_t i = size_t(handle);
        if (i < m_entries.size()) m_entries[i].reset();
    }

    // The handles in use, lowest first.
    std::vector<Handle> handles() const {
        std::vector<Handle> out;
        for (size_t i = 1; i < m_entries.size(); ++i)
            if (m_entries[i]) out.push_back(Handle(i));
        return out;
    }

private:
    std::vector<std::unique_ptr<Record>> m_entries = std::vector<std::unique_ptr<Record>>(1);
    uint16_t m_lastHandle = 0;
};

} // namespace plat
