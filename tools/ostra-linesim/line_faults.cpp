/*
 * Applies the faults in a fixed order, insert, drop, then flip, so one byte in gives zero to two
 * bytes out.
 */
#include "line_faults.h"

std::string FaultyDirection::pass(uint8_t byte) {
    // Counts entering bytes only, so inserts and drops do not shift later offsets.
    const uint64_t offset = m_offset++;
    std::string out;
    if (chance(m_faults.insert)) {
        out.push_back(char(m_random()));
        ++m_count;
    }
    if (m_faults.dropAt.count(offset) || chance(m_faults.drop)) {
        ++m_count;
        return out;
    }
    if (m_faults.flipAt.count(offset) || chance(m_faults.flip)) {
        byte ^= uint8_t(1u << (m_random() % 8));
        ++m_count;
    }
    out.push_back(char(byte));
    return out;
}
