#pragma once
// Contents of files the transfer tests move, and how a received file is compared.

#include <cstdint>
#include <fstream>
#include <random>
#include <string>

// Deterministic "random" contents from a seed.
inline std::string RandomBytes(size_t size, uint32_t seed) {
    std::mt19937 generator(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = char(generator());
    return bytes;
}

// 0x00..0xFF four times.
inline std::string EveryByteValue() {
    std::string bytes;
    for (int round = 0; round < 4; ++round)
        for (int b = 0; b < 256; ++b) bytes.push_back(char(b));
    return bytes;
}

// True when received is original followed only by pad characters (less than one block).
inline bool SameAfterPadding(const std::string& received, const std::string& original) {
    if (received.size() < original.size() || received.size() >= original.size() + 1024) return false;
    if (received.compare(0, original.size(), original) != 0) return false;
    return received.find_first_not_of('\x1A', original.size()) == std::string::npos;
}

// A peer's command with FILE replaced by name in single quotes, as the shell takes it.
inline std::string WithFileName(std::string command, const std::string& name) {
    const size_t at = command.find("FILE");
    if (at != std::string::npos) command.replace(at, 4, "'" + name + "'");
    return command;
}

inline void WriteWholeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}
