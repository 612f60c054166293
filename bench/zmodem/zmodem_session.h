#pragma once
// A Session on a port, as the program runs a transfer: a main window whose one-second timer
// counts waits down, the port opened on the line simulator with lrzsz behind it.

#include "common/session.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

enum class Direction { Send, Receive };

class ZmodemBench {
public:
    ZmodemBench();
    ~ZmodemBench();
    // Seconds our side took to move bytes of random data through the simulator with line
    // (its options) to rz or from sz; -1 when the file did not arrive whole.
    double ours(Direction direction, const std::string& line, size_t bytes);
    const std::string& directory() const { return m_directory; }

private:
    std::unique_ptr<Session> m_session;
    std::vector<uint8_t> m_work, m_read;
    std::string m_directory;
};

// Random bytes of a fixed seed.
std::string BenchBytes(size_t bytes);
std::string ReadAll(const std::string& path);
void WriteAll(const std::string& path, const std::string& bytes);
// The ostra-linesim beside this program.
std::string LineSimulator();
