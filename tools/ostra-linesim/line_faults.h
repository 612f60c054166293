#pragma once
// What the simulated line does to each byte of one direction: seeded random flips, drops
// and inserts, and exact faults at chosen offsets.

#include <cstdint>
#include <random>
#include <set>
#include <string>

struct LineFaults {
    double flip = 0, drop = 0, insert = 0; // chance per byte
    std::set<uint64_t> flipAt, dropAt; // offsets of this direction's bytes
};

// The bytes that leave the line for one byte that entered it at offset.
class FaultyDirection {
public:
    FaultyDirection(LineFaults faults, uint32_t seed) : m_faults(std::move(faults)), m_random(seed) {}
    std::string pass(uint8_t byte);
    uint64_t faults() const { return m_count; }

private:
    bool chance(double p) { return p > 0 && std::uniform_real_distribution<double>(0, 1)(m_random) < p; }

    LineFaults m_faults;
    std::mt19937 m_random;
    uint64_t m_offset = 0;
    uint64_t m_count = 0;
};
